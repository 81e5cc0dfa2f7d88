
CREATE TABLE IF NOT EXISTS memo (
  name TEXT PRIMARY KEY,
  state TEXT NOT NULL DEFAULT 'NORMAL',
  creator TEXT NOT NULL DEFAULT '',
  create_time INTEGER NOT NULL DEFAULT 0,
  update_time INTEGER NOT NULL DEFAULT 0,
  display_time INTEGER NOT NULL DEFAULT 0,
  content TEXT NOT NULL DEFAULT '',
  visibility TEXT NOT NULL DEFAULT 'PRIVATE',
  pinned INTEGER NOT NULL DEFAULT 0,
  tags TEXT NOT NULL DEFAULT '[]',
  parent TEXT,
  snippet TEXT NOT NULL DEFAULT '',
  payload TEXT NOT NULL DEFAULT '{}',
  sync_status TEXT NOT NULL DEFAULT 'synced',
  base_update_time INTEGER NOT NULL DEFAULT 0,
  local_update_time INTEGER NOT NULL DEFAULT 0,
  deleted_at INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS idx_memo_display_time ON memo (display_time DESC);
CREATE INDEX IF NOT EXISTS idx_memo_sync_status ON memo (sync_status);

CREATE TABLE IF NOT EXISTS attachment (
  name TEXT PRIMARY KEY,
  memo_name TEXT NOT NULL DEFAULT '',
  filename TEXT NOT NULL DEFAULT '',
  type TEXT NOT NULL DEFAULT '',
  size INTEGER NOT NULL DEFAULT 0,
  local_path TEXT,
  remote_name TEXT,
  sync_status TEXT NOT NULL DEFAULT 'synced'
);
CREATE INDEX IF NOT EXISTS idx_attachment_memo ON attachment (memo_name);

CREATE TABLE IF NOT EXISTS sync_state (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL DEFAULT ''
);
