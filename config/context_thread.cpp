/*
 * Builds the application context on a pthread with a set stack size and hands the result back
 * through a Job that both threads reach. The constructor starts the thread, run_job stores either
 * a context or a failure text, and take joins before it reads them; that join is what makes the
 * reading sound, as there is no lock. Failures end the process through quit.
 */
#include "config/context_thread.hpp"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include "config/app_context.hpp"
#include "shell/core/command_line.hpp"

namespace quilvane {

struct ContextBuild::Job {
  std::function<shell::AppContext()> body;
  std::optional<shell::AppContext> context;
  std::string failure;
};

namespace {

// Exceptions stop here, because one that left the thread's start routine would terminate the
// process without the "[quit]" line.
void* run_job(void* arg) {
  auto* job = static_cast<ContextBuild::Job*>(arg);
  try {
    job->context = job->body();
  } catch (const std::exception& e) {
    job->failure = e.what();
  } catch (...) {
    job->failure = "unknown failure";
  }
  return nullptr;
}

[[noreturn]] void quit(const std::string& line) {
  std::fprintf(stderr, "[quit] %s\n", line.c_str());
  std::fflush(stderr);
  // _Exit runs no exit handlers or static destructors and need not flush streams, hence the
  // explicit flush before it.
  std::_Exit(101);
}

}  // namespace

shell::AppContext context_thread_body(std::span<const std::uint8_t> blob, std::string_view index_json) {
  auto store = shell::AssetStore::parse(blob, index_json);
  if (!store) throw std::runtime_error(store.error().text);
  auto origins = service_origins(shell::has_flag(shell::own_command_line(), "--automation"), std::getenv);
  if (!origins) throw std::runtime_error(origins.error().text);
  return build_app_context(std::make_shared<const shell::AssetStore>(std::move(*store)), *origins);
}

ContextBuild::ContextBuild(std::function<shell::AppContext()> body)
    : job_(std::make_unique<Job>(Job{std::move(body), std::nullopt, {}})) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kContextThreadStack);
  const int rc = pthread_create(&thread_, &attr, run_job, job_.get());
  pthread_attr_destroy(&attr);
  if (rc != 0) quit(std::string("unable to create thread with 8MiB stack: ") + std::strerror(rc));
}

ContextBuild::~ContextBuild() {
  // Joining a thread twice is undefined behaviour, so joined_ records that take has already done
  // it.
  if (!joined_) pthread_join(thread_, nullptr);
}

shell::AppContext ContextBuild::take() {
  pthread_join(thread_, nullptr);
  joined_ = true;
  if (!job_->context) quit("the generated application context failed during its creation: " + job_->failure);
  return std::move(*job_->context);
}

}  // namespace quilvane
