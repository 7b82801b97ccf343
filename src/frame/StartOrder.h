#pragma once
// Where a component's Start and Update stand among the others' (lower runs first; equal ranks
// run in creation order). Only the components whose first run reads what another's sets have a
// rank of their own; each rank names what must have run before it.
enum class StartOrder : int {
  Tables = -200,         // RemoteDataController parses the balance tables
  TableTexts = -190,     // RemoteFirebase: after the tables, before every reader of them
  Progress = -100,       // GameUIManager loads the stored progress
  Roster = -50,          // ClientsController sets the current client from the progress
  Readers = 0,           // the match preview, the client list: read the roster
  Tutorial = 10,         // TutorialManager: after the progress and the roster
  OfflineEarnings = 20,  // after the progress and the tutorial's step
};

constexpr int Rank(StartOrder order) {
  return static_cast<int>(order);
}
