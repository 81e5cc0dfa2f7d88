ALTER TABLE attachment ADD COLUMN voice_transcript TEXT NOT NULL DEFAULT '';
ALTER TABLE attachment ADD COLUMN pending_transcript INTEGER NOT NULL DEFAULT 0;