import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { test } from 'node:test';
import { bin, claimsOf, clientId, exchange, post, redirectUri, refresh, signIn, start, tempDir } from './support.mjs';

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
