
CREATE TABLE IF NOT EXISTS reading_relation (
  memo TEXT NOT NULL,
  related TEXT NOT NULL,
  kind TEXT NOT NULL DEFAULT 'support',
  cross_book INTEGER NOT NULL DEFAULT 0,
  reason TEXT NOT NULL DEFAULT '',
  source TEXT NOT NULL DEFAULT 'ai',
  status TEXT NOT NULL DEFAULT 'pending',
  line_hash TEXT NOT NULL DEFAULT '',
  updated_ts INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (memo, related)
);
