// The service's state in one file of the data folder, replaced whole by a
// complete temporary file renamed over it, so a restart keeps every session.
import fs from 'node:fs';
import path from 'node:path';

const emptyState = () => ({ users: {}, grants: {}, refreshTokens: {}, sessions: {}, keys: null });

export class Store {
  constructor(dir) {
    this.file = path.join(dir, 'cloud-store.json');
    fs.mkdirSync(dir, { recursive: true });
    this.state = emptyState();
    if (fs.existsSync(this.file))
      this.state = { ...emptyState(), ...JSON.parse(fs.readFileSync(this.file, 'utf8')) };
  }

  save() {
    const temporary = `${this.file}.${process.pid}.tmp`;
    fs.writeFileSync(temporary, JSON.stringify(this.state), { mode: 0o600 });
    fs.renameSync(temporary, this.file);
  }

  // Users and grants go; the signing key stays.
  reset() {
    const keys = this.state.keys;
    this.state = emptyState();
    this.state.keys = keys;
    this.save();
  }
}
