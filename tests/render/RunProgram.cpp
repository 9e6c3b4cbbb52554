/*
 * Starts the game program through a shell and turns a finished run into values a test can check.
 * TakeShot writes the script, assembles the arguments, runs the program by way of RunProgram and
 * RunShell, then reads the picture back. The two log counts it adds last are what
 * NothingFailedToLoad looks for at the end of the output.
 */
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
  // fclose comes first so the file is closed even after a failed fputs; it also flushes, so its
  // own failure counts.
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
  // This is pclose's wait status, not the bare exit code: anything but 0 needs WIFEXITED and
  // WEXITSTATUS to read.
  rc = pclose(pipe);
  return out;
}

glm::ivec3 Shot::At(int x, int y) const {
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(png->width) + static_cast<std::size_t>(x)) * 3;
  return glm::ivec3(png->bytes[i], png->bytes[i + 1], png->bytes[i + 2]);
}

bool Shot::NothingFailedToLoad() const {
  const std::string none = "{\"ok\":true,\"value\":0}\n";
  // The size test keeps the unsigned subtraction from wrapping round on short output.
  return out.size() >= 2 * none.size() && out.compare(out.size() - 2 * none.size(), std::string::npos, none + none) == 0;
}

Shot TakeShot(const std::filesystem::path& dir, const std::string& script, const ShotOptions& options) {
  namespace fs = std::filesystem;
  fs::create_directories(dir);
  // A save or a picture left by an earlier run must not pass for this one's.
  fs::remove_all(dir / "save");
  const fs::path png = dir / "shot.png";
  fs::remove(png);
  const fs::path file = dir / "shot.script";
  Shot shot;
  if (!WriteText(file, script + "log count Bad template\nlog count Failed UIPrb_Local\n")) {
    shot.out = "cannot write " + file.string();
    return shot;
  }
  std::string args = "--data \"" + options.data.string() + "\" --save \"" + (dir / "save").string() + "\" ";
  if (!options.extra.empty()) args += options.extra + " ";
  args += "--size " + options.size + " --screenshot \"" + png.string() + "\" --script \"" + file.string() + "\"";
  shot.out = RunProgram(args, shot.rc);
  shot.png = ReadPng(png.string(), 3);
  return shot;
}

}  // namespace test
