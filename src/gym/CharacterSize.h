#pragma once
// Every size rule tests for Small only; any other value counts as big. Medium is never set by
// the game.
enum class CharacterSize { Small = 0, Medium = 1, Big = 2 };
