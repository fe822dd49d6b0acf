import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { once } from 'node:events';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { claimsOf, exchange, post as postJson, redirectUri, refresh, signIn, start as startIn, tempDir } from './support.mjs';

const bin = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'bin', 'kv-cloud-server.mjs');

async function start(extra = ['--test-controls']) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kv-cloud-'));
  const child = spawn(process.execPath, [bin, '--host', '127.0.0.1', '--port', '0', '--data', dir, ...extra], { stdio: ['pipe', 'pipe', 'inherit'] });
  let text = '';
  for await (const chunk of child.stdout) {
    text += chunk;
    if (text.includes('\n')) break;
  }
  return { child, url: JSON.parse(text).url };
}

const post = (url, body) => fetch(url, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) });

test('per-route faults answer in order, then the route works again', async () => {
  const { child, url } = await start();
  try {
    await post(`${url}/__test__/faults`, { method: 'GET', path: '/.well-known/openid-configuration', statuses: [500, 503] });
    const statuses = [];
    for (let i = 0; i < 3; i += 1) statuses.push((await fetch(`${url}/.well-known/openid-configuration`)).status);
    assert.deepEqual(statuses, [500, 503, 200]);

    await post(`${url}/__test__/faults`, { path: '/jwks', drop: true, times: 1 });
    await assert.rejects(fetch(`${url}/jwks`));
    assert.equal((await fetch(`${url}/jwks`)).status, 200);

    const log = await (await fetch(`${url}/__test__/log`)).json();
    assert.ok(log.every((entry) => !('body' in entry) && !String(entry.path).includes('?')));
    await post(`${url}/__test__/reset`, {});
    assert.deepEqual(await (await fetch(`${url}/__test__/log`)).json(), []);
  } finally {
    child.kill('SIGTERM');
    await once(child, 'exit');
  }
});

test('a fault by path pattern takes every id of its route, and only that route', async () => {
  const { child, url } = await start();
  try {
    assert.equal((await post(`${url}/__test__/faults`, { pathPattern: '(' })).status, 400);
    await post(`${url}/__test__/faults`, { method: 'POST', pathPattern: '/api/v1/documents/[0-9a-f]+/data/bookmarks', status: 503, times: 2 });
    const bookmarks = (id) => fetch(`${url}/api/v1/documents/${id}/data/bookmarks`, { method: 'POST', body: '[]' }).then((r) => r.status);
    assert.equal(await bookmarks('0a1b'), 503);
    assert.notEqual((await fetch(`${url}/api/v1/documents/0a1b/data/bookmarks/x`, { method: 'POST', body: '[]' })).status, 503);
    assert.notEqual((await fetch(`${url}/api/v1/documents/0a1b/data/bookmarks`)).status, 503, 'another method');
    assert.equal(await bookmarks('ffff'), 503);
    assert.notEqual(await bookmarks('ffff'), 503, 'used up');
  } finally {
    child.kill('SIGTERM');
    await once(child, 'exit');
  }
});

test('without --test-controls there are none, and closing stdin ends the service', async () => {
  const { child, url } = await start([]);
  assert.equal((await post(`${url}/__test__/users`, { email: 'x@example.test', password: 'p' })).status, 404);
  child.stdin.end();
  const [code] = await once(child, 'exit');
  assert.equal(code, 0);
});

test('token lifetimes and revocation: of access tokens alone, of one user, of everybody', async () => {
  const server = await startIn(tempDir());
  const me = (token) => fetch(`${server.url}/api/v1/users/me`, { headers: { Authorization: `Bearer ${token}` } }).then((r) => r.status);
  try {
    const ada = await postJson(`${server.url}/__test__/users`, { email: 'ada@example.test', password: 'pw-1' });
    await postJson(`${server.url}/__test__/users`, { email: 'bob@example.test', password: 'pw-2' });
    await postJson(`${server.url}/__test__/lifetimes`, { accessTokenSeconds: 540 });
    const tokensOf = async (email, password) => {
      const flow = await signIn(server.url, { email, password });
      return (await exchange(server.url, { grant_type: 'authorization_code', code: flow.code, redirect_uri: redirectUri, code_verifier: flow.verifier })).body;
    };
    let a = await tokensOf('ada@example.test', 'pw-1');
    const b = await tokensOf('bob@example.test', 'pw-2');
    assert.equal(a.expires_in, 540);
    assert.equal(claimsOf(a.access_token).exp - claimsOf(a.access_token).iat, 540);

    await postJson(`${server.url}/__test__/revoke`, { accessTokensOnly: true });
    assert.deepEqual([await me(a.access_token), await me(b.access_token)], [401, 401]);
    a = (await refresh(server.url, a.refresh_token)).body;
    assert.equal(await me(a.access_token), 200, 'a renewed token works');

    await postJson(`${server.url}/__test__/revoke`, { userId: ada.id });
    assert.equal(await me(a.access_token), 401);
    assert.equal((await refresh(server.url, a.refresh_token)).status, 400);
    const renewedB = await refresh(server.url, b.refresh_token);
    assert.equal(renewedB.status, 200, "another user's grant stays");

    await postJson(`${server.url}/__test__/revoke`, {});
    assert.equal((await refresh(server.url, renewedB.body.refresh_token)).status, 400);
  } finally {
    await server.stop();
  }
});

test('a delayed answer still comes, a stalled one stops after the bytes it was given', async () => {
  const server = await startIn(tempDir());
  try {
    await postJson(`${server.url}/__test__/faults`, { path: '/jwks', delayMs: 50, times: 1 });
    assert.equal((await fetch(`${server.url}/jwks`)).status, 200);
    await postJson(`${server.url}/__test__/faults`, { path: '/f.pdf', stallAfterBytes: 10 });
    const answer = await fetch(`${server.url}/f.pdf`);
    assert.equal(answer.status, 200);
    const reader = answer.body.getReader();
    const { value } = await reader.read();
    assert.equal(Buffer.from(value).toString(), 'a'.repeat(10));
    await reader.cancel();
  } finally {
    await server.stop();
  }
});
