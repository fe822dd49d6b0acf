// What the service's suites share: starting it, and a browser with the client's half of the sign-in.
import { spawn } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { once } from 'node:events';
import { fileURLToPath } from 'node:url';

export const bin = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'bin', 'kv-cloud-server.mjs');
export const clientId = 'kestrova-desktop';
export const redirectUri = 'http://127.0.0.1:49152/callback';

export async function start(dataDir, extra = []) {
  const child = spawn(process.execPath, [bin, '--host', '127.0.0.1', '--port', '0', '--data', dataDir, '--test-controls', ...extra],
    { stdio: ['pipe', 'pipe', 'inherit'] });
  let text = '';
  for await (const chunk of child.stdout) {
    text += chunk;
    if (text.includes('\n')) break;
  }
  const address = JSON.parse(text);
  return { child, url: address.url, stop: async () => { child.kill('SIGTERM'); await once(child, 'exit'); } };
}

export const tempDir = () => fs.mkdtempSync(path.join(os.tmpdir(), 'kv-cloud-'));
export const post = (url, body) => fetch(url, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) }).then((r) => r.json());
export const b64url = (buffer) => Buffer.from(buffer).toString('base64url');
export const claimsOf = (jwt) => JSON.parse(Buffer.from(jwt.split('.')[1], 'base64url').toString('utf8'));

// A browser: keeps cookies and follows redirects until the client's callback.
export class Browser {
  constructor(base) {
    this.base = base;
    this.cookies = new Map();
  }

  async visit(address, init = {}) {
    let url = new URL(address, this.base);
    let options = init;
    for (let hops = 0; hops < 10; hops += 1) {
      if (url.href.startsWith(redirectUri)) return { callback: url };
      const headers = { ...(options.headers ?? {}) };
      if (this.cookies.size) headers.Cookie = [...this.cookies].map(([k, v]) => `${k}=${v}`).join('; ');
      const answer = await fetch(url, { ...options, headers, redirect: 'manual' });
      for (const line of answer.headers.getSetCookie()) {
        const [pair] = line.split(';');
        const index = pair.indexOf('=');
        const value = pair.slice(index + 1);
        if (/max-age=0|expires=thu, 01 jan 1970/i.test(line) || value === '') this.cookies.delete(pair.slice(0, index));
        else this.cookies.set(pair.slice(0, index), value);
      }
      if (answer.status < 300 || answer.status >= 400) {
        const text = await answer.text();
        // A page that posts its form by itself (the provider ending a previous account's session).
        const auto = text.includes('forms[0].submit()') && text.match(/<form method="post" action="([^"]+)"/);
        if (!auto) return { page: answer, text };
        const fields = Object.fromEntries([...text.matchAll(/<input type="hidden" name="([^"]+)" value="([^"]*)"/g)].map((m) => [m[1], m[2]]));
        url = new URL(auto[1], url);
        options = { method: 'POST', headers: { 'Content-Type': 'application/x-www-form-urlencoded' }, body: new URLSearchParams(fields) };
        continue;
      }
      url = new URL(answer.headers.get('location'), url);
      options = {};
    }
    throw new Error('too many redirects');
  }

  submit(text, kind, fields) {
    const action = text.match(new RegExp(`action="([^"]+/${kind})"`))[1];
    return this.visit(action, {
      method: 'POST', headers: { 'Content-Type': 'application/x-www-form-urlencoded' }, body: new URLSearchParams(fields),
    });
  }
}

// The client's half of the code flow with PKCE, through a browser.
export async function signIn(base, { email = 'ada@example.test', password = 'pw-1', acr = 'deviceid:d1', browser = new Browser(base) } = {}) {
  const verifier = b64url(crypto.randomBytes(32));
  const params = new URLSearchParams({
    client_id: clientId, redirect_uri: redirectUri, response_type: 'code', scope: 'openid profile email kestrovapdf offline_access analytics',
    state: 'st-1', nonce: 'n-1', code_challenge: b64url(crypto.createHash('sha256').update(verifier).digest()),
    code_challenge_method: 'S256', acr_values: acr,
  });
  let visit = await browser.visit(`/authorize?${params}`);
  if (visit.text?.includes('/login"')) visit = await browser.submit(visit.text, 'login', { email, password });
  else if (visit.text?.includes('/register"')) visit = await browser.submit(visit.text, 'register', { email, password, given_name: 'New' });
  if (!visit.callback) return { visit };
  return { verifier, browser, location: visit.callback, code: visit.callback.searchParams.get('code') };
}

export const exchange = (base, form) => fetch(`${base}/token`, {
  method: 'POST', headers: { 'Content-Type': 'application/x-www-form-urlencoded' }, body: new URLSearchParams({ client_id: clientId, ...form }),
}).then(async (r) => ({ status: r.status, body: await r.json() }));

export const refresh = (base, token) => exchange(base, { grant_type: 'refresh_token', refresh_token: token });

