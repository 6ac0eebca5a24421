// Runs a piece of the program in a child process, for what ends the program.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

struct ChildOutcome {
  std::string output;  // what the child wrote to standard output
  int exitCode;        // -1 when it did not exit normally
};

inline ChildOutcome RunInChild(const std::function<void()>& f) {
  int fds[2];
  if (pipe(fds) != 0) return {"pipe failed", -1};
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], STDOUT_FILENO);
    f();
    std::fflush(stdout);
    _exit(0);
  }
  close(fds[1]);
  std::string out;
  char buf[256];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}
