/*
 * Serves `load`, `execute`, `select` and `close` for the one declared database. load() builds a
 * pool, migrates through it and publishes it in pool_; run() copies that pointer and queues a job
 * that answers from a worker thread; close() takes the pool out and shuts it. load_mu_ lets one
 * load or close work on the pool at a time, while pool_mu_ is held just long enough to read or
 * change the pointer.
 */
#include "shell/plugins/sql/sql_plugin.hpp"

#include <future>

#include <fmt/format.h>

#include "shell/core/app_handle.hpp"
#include "shell/core/args.hpp"
#include "shell/core/folders.hpp"
#include "shell/plugins/sql/connection.hpp"
#include "shell/plugins/sql/migrator.hpp"
#include "shell/plugins/sql/pool.hpp"
#include "shell/plugins/sql/statement.hpp"

namespace shell::sql {
namespace {

constexpr std::string_view kScheme = "sqlite:";

std::string not_loaded(std::string_view db) { return fmt::format("database `{}` is not loaded", db); }

}  // namespace

SqlPlugin::SqlPlugin(std::string db_url, std::vector<Migration> migrations)
    : db_url_(std::move(db_url)), migrations_(std::move(migrations)) {}

SqlPlugin::~SqlPlugin() {
  if (pool_) pool_->close();
}

void SqlPlugin::init(PluginContext& ctx) {
  data_dir_ = ctx.app().folders().app_data;
  // The tasks capture `this`, so the plugin must outlive them.
  ctx.task("load", [this](Call call, AppHandle&, Responder done) { load(std::move(call), std::move(done)); });
  ctx.task("execute", [this](Call call, AppHandle&, Responder done) { run(std::move(call), std::move(done), false); });
  ctx.task("select", [this](Call call, AppHandle&, Responder done) { run(std::move(call), std::move(done), true); });
  ctx.task("close", [this](Call call, AppHandle&, Responder done) { close(std::move(call), std::move(done)); });
}

// Returns a copy, so the pool stays alive for the caller even if close() takes pool_ meanwhile; a
// later submit is then refused by the closed pool.
std::shared_ptr<Pool> SqlPlugin::loaded_pool() {
  std::lock_guard lock(pool_mu_);
  return pool_;
}

// Opens the declared database and applies its missing migrations; answers the URL, which names the
// database in later calls. Only the declared URL is accepted: a page cannot open another file.
void SqlPlugin::load(Call call, Responder done) {
  const Args args("load", call);
  auto db = args.required<std::string>("db");
  if (!db) return done.answer(std::unexpected(db.error()));
  if (*db != db_url_ || !db_url_.starts_with(kScheme))
    return done.reject(fmt::format("load: the database `{}` is not declared", *db));

  // Held to the end, migrations included: a second load waits here, then finds the pool and
  // answers at once.
  std::lock_guard serial(load_mu_);
  if (loaded_pool()) return done.resolve(*db);

  auto dir = Folders::ensure(data_dir_);
  if (!dir) return done.reject(dir.error().text);
  // `sqlite:app.db` gives `app.db` inside the data folder.
  const auto path = *dir / db_url_.substr(kScheme.size());
  auto pool = std::make_shared<Pool>([path] { return open_connection(path); });

  std::promise<Result<void>> migrated;
  // Captures locals by reference, which holds because load() blocks on the future until the job
  // has set it; a refused job is never run.
  Pool::Job job = [&](sqlite3* conn) { migrated.set_value(migrate(conn, migrations_)); };
  if (auto r = pool->submit(std::move(job)); !r) return done.reject(r.error().text);
  if (auto r = migrated.get_future().get(); !r) {
    pool->close();
    return done.reject(r.error().text);
  }
  {
    std::lock_guard lock(pool_mu_);
    // Published only after the migrations succeeded, so statements cannot reach the database
    // before that and a failed load can be tried again.
    pool_ = std::move(pool);
  }
  done.resolve(*db);
}

// `execute` answers [rows affected, last insert id]; `select` answers the rows.
void SqlPlugin::run(Call call, Responder done, bool rows) {
  const Args args(rows ? "select" : "execute", call);
  auto db = args.required<std::string>("db");
  if (!db) return done.answer(std::unexpected(db.error()));
  auto query = args.required<std::string>("query");
  if (!query) return done.answer(std::unexpected(query.error()));
  auto values = args.optional<nlohmann::json>("values");
  if (!values) return done.answer(std::unexpected(values.error()));
  // Without `values` the statement gets an empty list.
  nlohmann::json list = values->value_or(nlohmann::json::array());
  if (!list.is_array())
    return done.answer(std::unexpected(
        args.invalid("values", fmt::format("invalid type: {}, expected a sequence", describe_found(list)))));

  auto pool = *db == db_url_ ? loaded_pool() : nullptr;
  if (!pool) return done.reject(not_loaded(*db));
  // Shared by the job and the refusal below. Just one of them answers, since a refused job is
  // never run.
  auto reply = std::make_shared<Responder>(std::move(done));
  // The job owns the query and the values, as run() can return before the job is executed.
  Pool::Job job = [rows, q = std::move(*query), v = std::move(list), reply](sqlite3* conn) {
    auto r = rows ? select_rows(conn, q, v) : execute(conn, q, v);
    if (r) reply->resolve(std::move(*r));
    else reply->reject(r.error().text);
  };
  if (auto r = pool->submit(std::move(job)); !r) reply->reject(r.error().text);
}

// Lets running statements finish, then closes every connection; a later `load` opens it again.
void SqlPlugin::close(Call call, Responder done) {
  const Args args("close", call);
  auto db = args.required<std::string>("db");
  if (!db) return done.answer(std::unexpected(db.error()));
  std::lock_guard serial(load_mu_);
  std::shared_ptr<Pool> pool;
  if (*db == db_url_) {
    std::lock_guard lock(pool_mu_);
    // Leaves pool_ null and then frees the lock, so statements that arrive during the shutdown are
    // answered as not loaded instead of waiting for it.
    pool = std::move(pool_);
  }
  if (!pool) return done.reject(not_loaded(*db));
  pool->close();
  done.resolve(true);
}

}  // namespace shell::sql
