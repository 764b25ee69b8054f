/*
 * Runs a program synchronously through GLib and gathers its exit code and both output streams into
 * a ProgramResult.
 */
#include "platform/RunProgram.h"

#include <glib.h>
#include <sys/wait.h>

namespace platform {

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
  ProgramResult result;
  if (program.empty()) return result;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  // The argv entries point into `program` and `arguments`, which stay alive for the whole
  // synchronous call.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  gchar* output = nullptr;
  gchar* errors = nullptr;
  gint status = 0;
  GError* error = nullptr;
  const gboolean ran = g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr,
                                    nullptr, &output, &errors, &status, &error);
  if (error != nullptr) g_error_free(error);
  // When the spawn fails, `started` stays false and `exitCode` stays -1.
  if (ran) {
    result.started = true;
    // A program ended by a signal is not WIFEXITED, so `exitCode` keeps its -1.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (output != nullptr) result.output = output;
    if (errors != nullptr) result.errors = errors;
  }
  g_free(output);
  g_free(errors);
  return result;
}

}  // namespace platform
