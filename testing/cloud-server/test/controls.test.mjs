import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { once } from 'node:events';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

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

test('without --test-controls there are none, and closing stdin ends the service', async () => {
  const { child, url } = await start([]);
  assert.equal((await post(`${url}/__test__/users`, { email: 'x@example.test', password: 'p' })).status, 404);
  child.stdin.end();
  const [code] = await once(child, 'exit');
  assert.equal(code, 0);
});
