// Running a build-time tool as the build does, in a private directory.
#pragma once

#include <filesystem>
#include <string>

namespace test::tools {

struct ToolRun {
    int status = -1;     // the exit status
    std::string output;  // standard output and standard error together
};

// Runs `command` (a shell command line) and collects what it prints.
ToolRun run_tool(const std::string& command);

// A fresh temporary directory, removed with the object.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::filesystem::path path(const std::string& name) const { return dir_ / name; }
    void write(const std::string& name, const std::string& contents) const;
    std::string read(const std::string& name) const;

  private:
    std::filesystem::path dir_;
};

}  // namespace test::tools
