// Building the seven balance-record arrays from the built-in texts, as the first load of the game
// scene does (fresh readers, every text parsed), and again with the same readers, as every later
// load does; beside a bare nlohmann parse of the same texts for reference.
#include <benchmark/benchmark.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "data/DataController.h"
#include "data/TableValidator.h"

namespace kg::embedded {
// Times turning the built-in balance texts into record arrays, with new readers and with used
// ones, against a plain JSON parse. Each benchmark goes through the same seven texts and reports
// bytes per second from their total size, so the rates compare directly. The readers are static
// members of DataController, shared by the benchmarks, so each table benchmark calls LoadData
// before its first build.
std::string_view Table(std::string_view name);
}

namespace {

constexpr std::array<std::string_view, 7> kTables = {
    "idle",       "opponent",      "player", "dataCostumeChar", "dataCostumeEnemy",
    "dataReward", "dataTournament"};

std::size_t TextBytes() {
  std::size_t bytes = 0;
  for (std::string_view name : kTables) bytes += kg::embedded::Table(name).size();
  return bytes;
}

// Builds the arrays through whatever readers DataController holds at the time; the caller decides
// whether they are fresh.
void BuildAll(bool validate) {
  auto idle = DataController::idleUpgradeVO->GetArrDataIdle(kg::embedded::Table("idle"));
  auto opponent =
      DataController::opponentFightVO->GetArrOpponentFight(kg::embedded::Table("opponent"));
  auto player = DataController::playerFightVO->GetArrPlayerFight(kg::embedded::Table("player"));
  auto costumeChar = DataController::dataCostumeChar->GetArrDataCostumeChar(
      kg::embedded::Table("dataCostumeChar"));
  auto costumeEnemy = DataController::dataCostumeEnemy->GetArrDataCostumeEnemy(
      kg::embedded::Table("dataCostumeEnemy"));
  auto reward = DataController::rewardVO->GetArrRewards(kg::embedded::Table("dataReward"));
  auto tournament =
      DataController::tournamentVO->GetArrTournament(kg::embedded::Table("dataTournament"));
  if (validate)
    TableValidator::Validate(idle, player, opponent, costumeChar, costumeEnemy, tournament, reward);
  benchmark::DoNotOptimize(idle.data());
  benchmark::DoNotOptimize(tournament.data());
}

void BM_BuildAllTables(benchmark::State& state) {
  for (auto _ : state) {
    // Inside the timed loop, so making the readers is part of the measured cost.
    DataController::LoadData();
    BuildAll(state.range(0) != 0);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TextBytes()));
}
// Runs twice: validate:0 builds only, validate:1 adds the cross-table check.
BENCHMARK(BM_BuildAllTables)->ArgName("validate")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BuildAllTablesAgain(benchmark::State& state) {
  DataController::LoadData();
  // This untimed build uses up the first-load parse, leaving only repeat builds in the loop. Those
  // validate, so the figure to compare with is validate:1 above.
  BuildAll(false);
  for (auto _ : state) BuildAll(true);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TextBytes()));
}
BENCHMARK(BM_BuildAllTablesAgain)->Unit(benchmark::kMicrosecond);

void BM_NlohmannParseAllTables(benchmark::State& state) {
  for (auto _ : state)
    for (std::string_view name : kTables) {
      auto doc = nlohmann::json::parse(kg::embedded::Table(name));
      benchmark::DoNotOptimize(doc);
    }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TextBytes()));
}
BENCHMARK(BM_NlohmannParseAllTables)->Unit(benchmark::kMicrosecond);

}  // namespace
