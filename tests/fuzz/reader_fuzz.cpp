// libFuzzer target for the save-file stream reader: any bytes either read or raise StreamError,
// and what reads writes back to a stream that reads again into the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/errors/contract.h"
#include "platform/serialization/reader.h"
#include "platform/serialization/writer.h"

namespace S = Platform::Serialization;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  S::Document doc;
  try {
    doc = S::Read(std::span<const std::uint8_t>(data, size));
  } catch (const S::StreamError&) {
    return 0;
  }
  std::vector<std::uint8_t> first;
  try {
    first = S::WriteToBytes(doc);
  } catch (const Platform::ContractError&) {
    return 0;  // a graph the format allows but the writer does not make (a value type in a cycle)
  }
  try {
    const auto again = S::WriteToBytes(S::Read(first));
    if (again != first) std::abort();
  } catch (const std::exception&) {
    std::abort();  // the reader refused what the writer wrote
  }
  return 0;
}
