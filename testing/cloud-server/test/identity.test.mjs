import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { once } from 'node:events';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const bin = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'bin', 'kv-cloud-server.mjs');
const clientId = 'kestrova-desktop';
const redirectUri = 'http://127.0.0.1:49152/callback';

async function start(dataDir, extra = []) {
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

const tempDir = () => fs.mkdtempSync(path.join(os.tmpdir(), 'kv-cloud-'));
const post = (url, body) => fetch(url, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) }).then((r) => r.json());
const b64url = (buffer) => Buffer.from(buffer).toString('base64url');
const claimsOf = (jwt) => JSON.parse(Buffer.from(jwt.split('.')[1], 'base64url').toString('utf8'));

// A browser: keeps cookies and follows redirects until the client's callback.
class Browser {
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
async function signIn(base, { email = 'ada@example.test', password = 'pw-1', acr = 'deviceid:d1', browser = new Browser(base) } = {}) {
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

const exchange = (base, form) => fetch(`${base}/token`, {
  method: 'POST', headers: { 'Content-Type': 'application/x-www-form-urlencoded' }, body: new URLSearchParams({ client_id: clientId, ...form }),
}).then(async (r) => ({ status: r.status, body: await r.json() }));

const refresh = (base, token) => exchange(base, { grant_type: 'refresh_token', refresh_token: token });

test('the code flow with PKCE gives tokens with the claims and the analytics id', async () => {
  const server = await start(tempDir());
  try {
    const user = await post(`${server.url}/__test__/users`, { email: 'ada@example.test', password: 'pw-1', given_name: 'Ada', family_name: 'Byron', company: 'Engines', industry: 'Maths' });
    const discovery = await (await fetch(`${server.url}/.well-known/openid-configuration`)).json();
    assert.equal(discovery.issuer, server.url);
    assert.deepEqual(discovery.code_challenge_methods_supported, ['S256']);

    const flow = await signIn(server.url);
    assert.equal(flow.location.searchParams.get('state'), 'st-1');
    const tokens = await exchange(server.url, { grant_type: 'authorization_code', code: flow.code, redirect_uri: redirectUri, code_verifier: flow.verifier });
    assert.equal(tokens.status, 200, JSON.stringify(tokens.body));
    const access = claimsOf(tokens.body.access_token);
    const id = claimsOf(tokens.body.id_token);
    assert.equal(access.aid, user.aid);
    assert.equal(access.sub, user.id);
    assert.equal(id.aud, clientId);
    assert.equal(id.nonce, 'n-1');
    assert.deepEqual([id.given_name, id.family_name, id.email, id.company, id.industry], ['Ada', 'Byron', 'ada@example.test', 'Engines', 'Maths']);

    const info = await (await fetch(`${server.url}/userinfo`, { headers: { Authorization: `Bearer ${tokens.body.access_token}` } })).json();
    assert.equal(info.sub, user.id);
    const me = await fetch(`${server.url}/api/v1/users/me`, { headers: { Authorization: `Bearer ${tokens.body.access_token}` } });
    assert.equal(me.status, 200);
    assert.equal((await me.json()).password, undefined);
    assert.equal((await fetch(`${server.url}/api/v1/users/me`)).status, 401);

    // The code is spent once.
    const again = await exchange(server.url, { grant_type: 'authorization_code', code: flow.code, redirect_uri: redirectUri, code_verifier: flow.verifier });
    assert.equal(again.status, 400);

    const acr = await (await fetch(`${server.url}/__test__/acr`)).json();
    assert.deepEqual(acr, ['deviceid:d1']);
    const log = JSON.stringify(await (await fetch(`${server.url}/__test__/log`)).json());
    for (const secret of [tokens.body.access_token, tokens.body.refresh_token, flow.code, flow.verifier, 'pw-1'])
      assert.ok(!log.includes(secret));
  } finally {
    await server.stop();
  }
});

test('requests the provider refuses', async () => {
  const server = await start(tempDir());
  try {
    await post(`${server.url}/__test__/users`, { email: 'ada@example.test', password: 'pw-1' });
    const cases = [
      { name: 'a redirect that is not loopback', query: { redirect_uri: 'http://example.test/cb' }, status: 400 },
      { name: 'an unknown client', query: { client_id: 'other' }, status: 400 },
      { name: 'no PKCE', query: { code_challenge: '' }, error: 'invalid_request' },
      { name: 'a plain challenge', query: { code_challenge_method: 'plain' }, error: 'invalid_request' },
    ];
    for (const c of cases) {
      const params = new URLSearchParams({ client_id: clientId, redirect_uri: redirectUri, response_type: 'code', scope: 'openid', state: 's', code_challenge: 'x', code_challenge_method: 'S256', ...c.query });
      const answer = await fetch(`${server.url}/authorize?${params}`, { redirect: 'manual' });
      if (c.status) assert.equal(answer.status, c.status, c.name);
      else assert.equal(new URL(answer.headers.get('location')).searchParams.get('error'), c.error, c.name);
    }
    const flow = await signIn(server.url);
    const wrong = await exchange(server.url, { grant_type: 'authorization_code', code: flow.code, redirect_uri: redirectUri, code_verifier: 'not-the-verifier' });
    assert.equal(wrong.status, 400);
  } finally {
    await server.stop();
  }
});

test('refresh tokens rotate, a reused one ends the grant, and grants and sessions survive a restart', async () => {
  const dir = tempDir();
  let server = await start(dir);
  const port = new URL(server.url).port;
  let first;
  let second;
  let access;
  let browser;
  try {
    await post(`${server.url}/__test__/users`, { email: 'ada@example.test', password: 'pw-1' });
    const flow = await signIn(server.url);
    browser = flow.browser;
    const tokens = await exchange(server.url, { grant_type: 'authorization_code', code: flow.code, redirect_uri: redirectUri, code_verifier: flow.verifier });
    first = tokens.body.refresh_token;
    const rotated = await refresh(server.url, first);
    assert.equal(rotated.status, 200);
    second = rotated.body.refresh_token;
    access = rotated.body.access_token;
    assert.notEqual(second, first);
  } finally {
    await server.stop();
  }

  server = await start(dir, ['--port', port]);
  try {
    assert.equal(server.url, `http://127.0.0.1:${port}`);
    const me = await fetch(`${server.url}/api/v1/users/me`, { headers: { Authorization: `Bearer ${access}` } });
    assert.equal(me.status, 200, 'the signing key survives a restart');
    const afterRestart = await refresh(server.url, second);
    assert.equal(afterRestart.status, 200, 'the grant survives a restart');
    const third = afterRestart.body.refresh_token;
    // The browser's session too: no sign-in page this time.
    const silent = await signIn(server.url, { browser, password: 'not asked' });
    assert.ok(silent.code, 'the provider session survives a restart');

    assert.equal((await refresh(server.url, first)).status, 400, 'a spent token is refused');
    assert.equal((await refresh(server.url, third)).status, 400, 'and its whole grant with it');
    const grants = await (await fetch(`${server.url}/__test__/grants`)).json();
    assert.equal(grants.length, 1);
    assert.equal(grants[0].revoked, true);
  } finally {
    await server.stop();
  }
});

test('a registration asked for over a live session shows the registration page; sign-out ends the grants back-channel', async () => {
  const server = await start(tempDir());
  try {
    await post(`${server.url}/__test__/users`, { email: 'ada@example.test', password: 'pw-1' });
    const flow = await signIn(server.url);
    const tokens = await exchange(server.url, { grant_type: 'authorization_code', code: flow.code, redirect_uri: redirectUri, code_verifier: flow.verifier });

    const created = await signIn(server.url, { browser: flow.browser, email: 'new@example.test', password: 'pw-2', acr: 'deviceid:d1 register:register' });
    assert.ok(created.code, JSON.stringify([created.visit?.page?.status, created.visit?.text?.slice(0, 600)]));
    const newTokens = await exchange(server.url, { grant_type: 'authorization_code', code: created.code, redirect_uri: redirectUri, code_verifier: created.verifier });
    assert.equal(claimsOf(newTokens.body.id_token).email, 'new@example.test');
    assert.deepEqual(await (await fetch(`${server.url}/__test__/acr`)).json(), ['deviceid:d1', 'deviceid:d1 register:register']);

    // No cookie: only the hinted user's grants end.
    const end = await fetch(`${server.url}/session/end?id_token_hint=${tokens.body.id_token}`, { redirect: 'manual' });
    assert.ok(end.status < 400);
    assert.equal((await refresh(server.url, tokens.body.refresh_token)).status, 400);
    assert.equal((await fetch(`${server.url}/userinfo`, { headers: { Authorization: `Bearer ${tokens.body.access_token}` } })).status, 401);
    assert.equal((await refresh(server.url, newTokens.body.refresh_token)).status, 200);
  } finally {
    await server.stop();
  }
});

test('a host that is not loopback is refused', async () => {
  for (const host of ['0.0.0.0', '192.168.1.10', 'example.test']) {
    const child = spawn(process.execPath, [bin, '--host', host, '--port', '0', '--data', tempDir()], { stdio: ['pipe', 'pipe', 'pipe'] });
    const [code] = await once(child, 'exit');
    assert.equal(code, 2, host);
  }
});
