// The service's state in one SQLite file of the data folder: users, the
// provider's sessions, grants and tokens, its signing and cookie keys. Every
// change is committed before the answer goes out, so a restart over the same
// folder (even after a kill) keeps every session.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import Database from 'better-sqlite3';

const now = () => Math.floor(Date.now() / 1000);

const Schema = `
CREATE TABLE IF NOT EXISTS users (
  id TEXT PRIMARY KEY,
  email TEXT NOT NULL UNIQUE,
  given_name TEXT NOT NULL DEFAULT '',
  family_name TEXT NOT NULL DEFAULT '',
  company TEXT NOT NULL DEFAULT '',
  industry TEXT NOT NULL DEFAULT '',
  picture TEXT NOT NULL DEFAULT '',
  aid TEXT NOT NULL,
  salt TEXT NOT NULL,
  password TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS provider_items (
  model TEXT NOT NULL,
  id TEXT NOT NULL,
  payload TEXT NOT NULL,
  grant_id TEXT,
  user_code TEXT,
  uid TEXT,
  expires_at INTEGER,
  PRIMARY KEY (model, id)
);
CREATE INDEX IF NOT EXISTS provider_items_grant ON provider_items (grant_id);
CREATE INDEX IF NOT EXISTS provider_items_uid ON provider_items (uid);
CREATE TABLE IF NOT EXISTS grant_info (
  grant_id TEXT PRIMARY KEY,
  account_id TEXT NOT NULL,
  acr TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS secrets (
  name TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
`;

export class Store {
  constructor(dir) {
    fs.mkdirSync(dir, { recursive: true });
    this.file = path.join(dir, 'cloud.sqlite');
    this.db = new Database(this.file);
    fs.chmodSync(this.file, 0o600);
    this.db.pragma('journal_mode = WAL');
    this.db.exec(Schema);
  }

  close() {
    this.db.close();
  }

  // ---- keys, made once and kept

  secret(name, make) {
    const row = this.db.prepare('SELECT value FROM secrets WHERE name = ?').get(name);
    if (row) return JSON.parse(row.value);
    const value = make();
    this.db.prepare('INSERT INTO secrets (name, value) VALUES (?, ?)').run(name, JSON.stringify(value));
    return value;
  }

  // ---- users

  addUser({ email, password, given_name = '', family_name = '', company = '', industry = '', picture = '' }) {
    const salt = crypto.randomBytes(16);
    const user = {
      id: crypto.randomUUID(),
      email: String(email).trim().toLowerCase(),
      given_name: String(given_name ?? ''),
      family_name: String(family_name ?? ''),
      company: String(company ?? ''),
      industry: String(industry ?? ''),
      picture: String(picture ?? ''),
      aid: `aid-${crypto.randomBytes(6).toString('base64url')}`,
      salt: salt.toString('base64url'),
      password: crypto.scryptSync(String(password), salt, 32).toString('base64url'),
    };
    this.db.prepare(`INSERT INTO users (id, email, given_name, family_name, company, industry, picture, aid, salt, password)
      VALUES (@id, @email, @given_name, @family_name, @company, @industry, @picture, @aid, @salt, @password)`).run(user);
    return user;
  }

  user(id) {
    return this.db.prepare('SELECT * FROM users WHERE id = ?').get(String(id)) ?? null;
  }

  userByEmail(email) {
    return this.db.prepare('SELECT * FROM users WHERE email = ?').get(String(email).trim().toLowerCase()) ?? null;
  }

  // The user whose password this is, or null; the same work either way.
  checkPassword(email, password) {
    const user = this.userByEmail(email);
    const salt = user ? Buffer.from(user.salt, 'base64url') : crypto.randomBytes(16);
    const hash = crypto.scryptSync(String(password), salt, 32);
    const expected = user ? Buffer.from(user.password, 'base64url') : crypto.randomBytes(32);
    return crypto.timingSafeEqual(hash, expected) && user ? user : null;
  }

  // ---- what the provider keeps, one row per item of each model

  providerAdapter() {
    const store = this;
    return class SqliteAdapter {
      constructor(model) {
        this.model = model;
      }

      async upsert(id, payload, expiresIn) {
        store.db.prepare(`INSERT OR REPLACE INTO provider_items (model, id, payload, grant_id, user_code, uid, expires_at)
          VALUES (?, ?, ?, ?, ?, ?, ?)`).run(this.model, id, JSON.stringify(payload), payload.grantId ?? null,
          payload.userCode ?? null, payload.uid ?? null, expiresIn ? now() + expiresIn : null);
      }

      #found(row) {
        if (!row || (row.expires_at !== null && row.expires_at <= now())) return undefined;
        return JSON.parse(row.payload);
      }

      async find(id) {
        return this.#found(store.db.prepare('SELECT * FROM provider_items WHERE model = ? AND id = ?').get(this.model, id));
      }

      async findByUid(uid) {
        return this.#found(store.db.prepare('SELECT * FROM provider_items WHERE model = ? AND uid = ?').get(this.model, uid));
      }

      async findByUserCode(userCode) {
        return this.#found(store.db.prepare('SELECT * FROM provider_items WHERE model = ? AND user_code = ?').get(this.model, userCode));
      }

      async consume(id) {
        store.db.prepare(`UPDATE provider_items SET payload = json_set(payload, '$.consumed', ?)
          WHERE model = ? AND id = ?`).run(now(), this.model, id);
      }

      async destroy(id) {
        store.db.prepare('DELETE FROM provider_items WHERE model = ? AND id = ?').run(this.model, id);
      }

      async revokeByGrantId(grantId) {
        store.db.prepare('DELETE FROM provider_items WHERE model = ? AND grant_id = ?').run(this.model, grantId);
      }
    };
  }

  grantExists(grantId) {
    return !!this.db.prepare(`SELECT 1 FROM provider_items WHERE model = 'Grant' AND id = ?
      AND (expires_at IS NULL OR expires_at > ?)`).get(String(grantId), now());
  }

  addGrant(grantId, accountId, clientId) {
    this.db.prepare(`INSERT INTO provider_items (model, id, payload, grant_id, expires_at) VALUES ('Grant', ?, ?, ?, NULL)`)
      .run(grantId, JSON.stringify({ jti: grantId, accountId, clientId, kind: 'Grant' }), grantId);
  }

  // Which user a grant is for and the "acr_values" it was last asked with.
  noteGrant(grantId, accountId, acr) {
    this.db.prepare(`INSERT INTO grant_info (grant_id, account_id, acr) VALUES (?, ?, ?)
      ON CONFLICT (grant_id) DO UPDATE SET acr = excluded.acr`).run(grantId, accountId, acr);
  }

  grants() {
    return this.db.prepare('SELECT * FROM grant_info ORDER BY rowid').all()
      .map((g) => ({ userId: g.account_id, acr: g.acr, revoked: !this.grantExists(g.grant_id) }));
  }

  // Ends the grants (of one user and client, when given) with every token
  // and code issued under them.
  revokeGrants({ accountId, clientId } = {}) {
    const ids = this.db.prepare(`SELECT id FROM provider_items WHERE model = 'Grant'
      AND (? IS NULL OR json_extract(payload, '$.accountId') = ?)
      AND (? IS NULL OR json_extract(payload, '$.clientId') = ?)`)
      .all(accountId ?? null, accountId ?? null, clientId ?? null, clientId ?? null).map((r) => r.id);
    const end = this.db.transaction(() => {
      for (const id of ids) {
        this.db.prepare('DELETE FROM provider_items WHERE grant_id = ?').run(id);
        this.db.prepare("DELETE FROM provider_items WHERE model = 'Grant' AND id = ?").run(id);
      }
    });
    end();
    return ids.length;
  }

  // Users, sessions and grants go; the keys stay.
  reset() {
    this.db.exec('DELETE FROM users; DELETE FROM provider_items; DELETE FROM grant_info;');
  }
}
