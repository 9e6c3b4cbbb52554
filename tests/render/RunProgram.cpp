#include "tests/render/RunProgram.h"

#include <cstdio>

namespace test {

std::string RunProgram(const std::string& args, int& rc) {
  return RunShell(std::string("\"") + CW_CUBEWORKS_EXE + "\" " + args, rc);
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
  std::FILE* f = std::fopen(path.string().c_str(), "w");
  if (!f) return false;
  const bool ok = std::fputs(text.c_str(), f) >= 0;
  return std::fclose(f) == 0 && ok;
}

std::string RunShell(const std::string& command, int& rc) {
  const std::string cmd = command + " 2>&1";
  std::string out;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) {
    rc = -1;
    return out;
  }
  char buf[512];
  while (std::fgets(buf, sizeof buf, pipe)) out += buf;
  rc = pclose(pipe);
  return out;
}

}  // namespace test
