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

// A browser and the client's half of the code flow with PKCE.
async function signIn(base, { email = 'ada@example.test', password = 'pw-1', acr = 'deviceid:d1', challenge } = {}) {
  const verifier = b64url(crypto.randomBytes(32));
  const params = new URLSearchParams({
    client_id: clientId, redirect_uri: redirectUri, response_type: 'code', scope: 'openid profile kestrovapdf offline_access analytics',
    state: 'st-1', nonce: 'n-1', code_challenge: challenge ?? b64url(crypto.createHash('sha256').update(verifier).digest()),
    code_challenge_method: 'S256', acr_values: acr,
  });
  const page = await fetch(`${base}/authorize?${params}`, { redirect: 'manual' });
  if (page.status !== 200) return { page };
  const action = (await page.text()).match(/action="([^"]+\/login)"/)[1];
  const login = await fetch(`${base}${action}`, {
    method: 'POST', redirect: 'manual', headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
    body: new URLSearchParams({ email, password }),
  });
  const location = new URL(login.headers.get('location'));
  return { verifier, location, code: location.searchParams.get('code') };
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
    assert.equal(tokens.status, 200);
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

test('refresh tokens rotate, a reused one ends the grant, and grants survive a restart', async () => {
  const dir = tempDir();
  let server = await start(dir);
  let first;
  let second;
  try {
    await post(`${server.url}/__test__/users`, { email: 'ada@example.test', password: 'pw-1' });
    const flow = await signIn(server.url);
    const tokens = await exchange(server.url, { grant_type: 'authorization_code', code: flow.code, redirect_uri: redirectUri, code_verifier: flow.verifier });
    first = tokens.body.refresh_token;
    const rotated = await refresh(server.url, first);
    assert.equal(rotated.status, 200);
    second = rotated.body.refresh_token;
    assert.notEqual(second, first);
  } finally {
    await server.stop();
  }

  server = await start(dir);
  try {
    const afterRestart = await refresh(server.url, second);
    assert.equal(afterRestart.status, 200, 'the grant survives a restart');
    const third = afterRestart.body.refresh_token;
    assert.equal((await refresh(server.url, first)).status, 400, 'a spent token is refused');
    assert.equal((await refresh(server.url, third)).status, 400, 'and its whole grant with it');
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
