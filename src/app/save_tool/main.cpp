// tessellary-save: dump, check or extract the pictures of a Tessellary save file.
#include <iostream>
#include <string>

#include "platform/log/log.h"
#include "save_tool.h"

// The argument count includes the program's name: 3 for dump and check, 4 for extract. An unknown
// command or a wrong count falls through to the usage text and status 2, apart from the commands'
// own 0 and 1.
int main(int argc, char** argv) {
  Platform::Log::SetQuiet(true);
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "dump" && argc == 3) return SaveTool::Dump(argv[2], std::cout, std::cerr);
  if (command == "check" && argc == 3) return SaveTool::Check(argv[2], std::cout, std::cerr);
  if (command == "extract" && argc == 4)
    return SaveTool::Extract(argv[2], argv[3], std::cout, std::cerr);
  std::cerr << "usage: tessellary-save dump FILE\n"
               "       tessellary-save check FILE\n"
               "       tessellary-save extract FILE DIR\n";
  return 2;
}
