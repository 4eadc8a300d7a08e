// The next identifier and a lock-and-release cycle on a table of 1,000,000 records in memory, and
// the adding of a record. The counter "bytes_read" is what one call reads: the last record is
// reached directly, so it is one record's state byte and the record itself, whatever the table's
// size.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "store/memory_file.h"
#include "store/store.h"
#include "util/table_helpers.h"

namespace {

constexpr int kRecords = 1000000;

// A table of ID_ 0000001 to 1000000, the records written in one piece as the layout gives them.
std::shared_ptr<store::MemoryFile::Shared> MillionRecords() {
  static const auto shared = [] {
    auto s = std::make_shared<store::MemoryFile::Shared>();
    const std::vector<store::Field> fields = {{"Name", 10}, {"ID_", 7}};
    s->bytes = store::EncodeHeader(fields);
    const store::Layout layout = store::ParseHeader(s->bytes, "bench");
    s->bytes.reserve(s->bytes.size() + std::size_t{layout.recordSize} * kRecords);
    char id[8];
    for (int i = 1; i <= kRecords; ++i) {
      std::snprintf(id, sizeof id, "%07d", i);
      s->bytes += store::EncodeRecord(layout, {"name", id}, i % 10 == 0);
    }
    return s;
  }();
  return shared;
}

void BytesRead(benchmark::State& state, const store::MemoryFile::Shared& shared,
               std::uint64_t before, std::uint64_t limit) {
  const double perCall =
      static_cast<double>(shared.bytesRead - before) / static_cast<double>(state.iterations());
  state.counters["bytes_read"] = perCall;
  if (perCall > static_cast<double>(limit)) state.SkipWithError("read records before the last");
}

void IdOnLast(benchmark::State& state) {
  const auto shared = MillionRecords();
  store::Store tables;
  tables.Open(std::make_unique<store::MemoryFile>(shared), "ids");
  if (miscfun::IdOnLast(tables, "ids", 7) != "1000001") state.SkipWithError("wrong identifier");
  const std::uint64_t before = shared->bytesRead;
  for (auto _ : state) benchmark::DoNotOptimize(miscfun::IdOnLast(tables, "ids", 7));
  BytesRead(state, *shared, before, 1 + 18);  // state byte, then the 18-byte record
}

void LockAndRelease(benchmark::State& state) {
  const auto shared = MillionRecords();
  store::Store tables;
  tables.Open(std::make_unique<store::MemoryFile>(shared), "ids");
  const std::vector<std::string> aliases = {"ids"};
  miscfun::LockSeams seams;
  seams.tryLock = [&tables](const std::string& alias) { return tables.Lock(alias); };
  seams.releaseAll = [&tables] { tables.UnlockAll(); };
  seams.pause = [] {};
  seams.showBox = [](const std::string&) {};
  const std::uint64_t before = shared->bytesRead;
  for (auto _ : state) {
    benchmark::DoNotOptimize(miscfun::LockTables(aliases, 5, seams));
    tables.UnlockAll();
  }
  BytesRead(state, *shared, before, 0);
}

void Append(benchmark::State& state) {
  // The table is emptied again now and then, so that the memory it takes stays small; cutting a
  // string back keeps its buffer, so that costs next to nothing per call.
  constexpr int kBetweenCuts = 100000;
  auto shared = std::make_shared<store::MemoryFile::Shared>();
  shared->bytes = store::EncodeHeader({{"Name", 10}, {"ID_", 7}});
  const std::size_t header = shared->bytes.size();
  store::Store tables;
  tables.Open(std::make_unique<store::MemoryFile>(shared), "ids");
  const std::vector<std::string> values = {"name", "0000001"};
  int added = 0;
  for (auto _ : state) {
    tables.Append(values);
    if (++added == kBetweenCuts) {
      shared->bytes.resize(header);
      added = 0;
    }
  }
}

BENCHMARK(IdOnLast)->Name("idonlast_1m_records");
BENCHMARK(LockAndRelease)->Name("lock_release_1m_records");
BENCHMARK(Append)->Name("append");

}  // namespace
