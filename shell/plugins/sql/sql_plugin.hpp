#pragma once
// The SQL plugin: one SQLite database, declared by the application with its migrations, that pages
// open with `load`, use with `execute` and `select` (one statement, values always bound) and release
// with `close`. The file lives in the application's data folder; `load` opens a pool of connections
// on first use and applies the migrations that the file does not have yet.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "shell/core/plugin.hpp"

namespace shell::sql {

enum class MigrationKind { up };

struct Migration {
  std::int64_t version = 0;
  std::string description;
  std::string sql;  // may hold several statements; only the migration runner executes such text
  MigrationKind kind = MigrationKind::up;
};

class Pool;

class SqlPlugin : public Plugin {
 public:
  // `db_url` is "sqlite:" followed by a file name inside the application's data folder.
  SqlPlugin(std::string db_url, std::vector<Migration> migrations);
  ~SqlPlugin() override;

  std::string_view name() const override { return "sql"; }
  void init(PluginContext& ctx) override;

 private:
  void load(Call call, Responder done);
  void run(Call call, Responder done, bool rows);
  void close(Call call, Responder done);
  std::shared_ptr<Pool> loaded_pool();

  std::string db_url_;
  std::vector<Migration> migrations_;
  std::filesystem::path data_dir_;
  std::mutex load_mu_;  // one `load` at a time, so migrations run once
  std::mutex pool_mu_;  // guards pool_
  std::shared_ptr<Pool> pool_;
};

}  // namespace shell::sql
