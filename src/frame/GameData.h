#pragma once

// Payload of SpaceObserver's topics; carries nothing yet.
class GameData {};
