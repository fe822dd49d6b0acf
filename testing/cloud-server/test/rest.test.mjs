import assert from 'node:assert/strict';
import { after, before, beforeEach, test } from 'node:test';
import { once } from 'node:events';
import http from 'node:http';
import zlib from 'node:zlib';
import { hub } from './hub-client.mjs';
import { post, start, tempDir } from './support.mjs';

let service;
let api;
let ada;
let bob;

const pdf = (text) => Buffer.from(`%PDF-1.4\n% ${text}\n%%EOF\n`, 'latin1');

async function tokenFor(user) {
  return (await post(`${service.url}/__test__/tokens`, { userId: user.id })).accessToken;
}

function caller(token) {
  return (method, path, body, headers = {}) => fetch(`${api}${path}`, {
    method,
    headers: { Authorization: `Bearer ${token}`, ...(body !== undefined && !(body instanceof Buffer) ? { 'Content-Type': 'application/json' } : {}), ...headers },
    body: body === undefined ? undefined : body instanceof Buffer ? body : JSON.stringify(body),
  });
}

const seed = (document) => post(`${service.url}/__test__/documents`, document).then((r) => r.id);
const state = () => fetch(`${service.url}/__test__/state`).then((r) => r.json());

function multipart(parts) {
  const boundary = 'b0undary';
  const chunks = [];
  for (const part of parts) {
    let head = `--${boundary}\r\nContent-Disposition: form-data; name="${part.name}"`;
    if (part.filename) head += `; filename="x"; filename*=UTF-8''${encodeURIComponent(part.filename)}`;
    head += `\r\nContent-Type: ${part.type}\r\n`;
    if (part.encoding) head += `Content-Encoding: ${part.encoding}\r\n`;
    chunks.push(Buffer.from(`${head}\r\n`), part.body, Buffer.from('\r\n'));
  }
  chunks.push(Buffer.from(`--${boundary}--\r\n`));
  return { body: Buffer.concat(chunks), type: `multipart/form-data; boundary="${boundary}"` };
}

before(async () => {
  service = await start(tempDir());
  api = `${service.url}/api/v1`;
});
after(() => service.stop());
beforeEach(async () => {
  await post(`${service.url}/__test__/reset`, {});
  ada = await post(`${service.url}/__test__/users`, { email: 'ada@example.test', password: 'pw' });
  bob = await post(`${service.url}/__test__/users`, { email: 'bob@example.test', password: 'pw' });
});

test('the list pages by continuation token, in order, to the end', async () => {
  await post(`${service.url}/__test__/paging`, { pageSize: 2 });
  for (const title of ['a', 'b', 'c', 'd', 'e']) await seed({ ownerId: ada.id, title });
  await seed({ ownerId: bob.id, title: 'not mine' });
  const call = caller(await tokenFor(ada));
  const titles = [];
  let token = null;
  let pages = 0;
  do {
    const answer = await (await call('GET', `/documents${token ? `?continuationToken=${encodeURIComponent(token)}` : ''}`)).json();
    titles.push(...answer.documents.map((d) => d.title));
    token = answer.continuationToken;
    pages += 1;
  } while (token);
  assert.deepEqual(titles, ['a', 'b', 'c', 'd', 'e']);
  assert.equal(pages, 3);
  assert.equal((await call('GET', '/documents?continuationToken=nonsense')).status, 400);
  assert.equal((await fetch(`${api}/documents`)).status, 401);
});

test('HEAD names the version; roles below the route are refused with 403', async () => {
  const id = await seed({ ownerId: ada.id, version: 7, users: { [bob.id]: 'Reader' } });
  const asAda = caller(await tokenFor(ada));
  const asBob = caller(await tokenFor(bob));
  const head = await asAda('HEAD', `/documents/${id}`);
  assert.equal(head.headers.get('x-document-version'), '7');
  assert.equal((await asAda('HEAD', '/documents/00000000000000000000000000000000')).status, 404);
  const table = [
    ['PATCH', `/documents/${id}`, { title: 'x' }],
    ['DELETE', `/documents/${id}`, undefined],
    ['POST', `/documents/${id}/links/Reader`, undefined],
    ['POST', `/documents/${id}/users/revoke`, undefined],
  ];
  for (const [method, path, body] of table) assert.equal((await asBob(method, path, body)).status, 403, `${method} ${path}`);
  assert.equal((await asBob('GET', `/documents/${id}`)).status, 200);
  const stranger = await seed({ ownerId: ada.id });
  assert.equal((await asBob('GET', `/documents/${stranger}`)).status, 403);
  const renamed = await asAda('PATCH', `/documents/${id}`, { title: 'Renamed' });
  assert.equal(renamed.status, 200);
  assert.equal((await asAda('HEAD', `/documents/${id}`)).headers.get('x-document-version'), '8');
});

test('each change of who holds a document raises its version, so a client holding it fetches it again', async () => {
  const id = await seed({ ownerId: ada.id, version: 3 });
  const asAda = caller(await tokenFor(ada));
  const asBob = caller(await tokenFor(bob));
  const version = async () => (await asAda('HEAD', `/documents/${id}`)).headers.get('x-document-version');
  await asAda('POST', `/documents/${id}/invites`, { invitee: 'bob@example.test', inviteeRole: 'Reader' });
  assert.equal(await version(), '3', 'an invitation alone gives nobody the document');
  const inviteId = Object.keys((await state()).invitations)[0];
  assert.equal((await asBob('POST', `/documents/consumeinvitation/${inviteId}`)).status, 200);
  const table = [
    ['taken up', null, '4'],
    ['the same role', ['POST', `/documents/${id}/users/${bob.id}`, { role: 'Reader' }], '4'],
    ['a new role', ['POST', `/documents/${id}/users/${bob.id}`, { role: 'Collaborator' }], '5'],
    ['removed', ['DELETE', `/documents/${id}/users/${bob.id}`, undefined], '6'],
    ['revoking nobody', ['POST', `/documents/${id}/users/revoke`, undefined], '6'],
    ['revoking a link nobody used', ['DELETE', `/documents/${id}/links/Reader/?removeUsers=True`, undefined], '6'],
  ];
  for (const [name, request, expected] of table) {
    if (request) assert.equal((await asAda(...request)).status, 200, name);
    assert.equal(await version(), expected, name);
  }
});

test('links answer Location; consuming one already held is 409 naming the document', async () => {
  const id = await seed({ ownerId: ada.id });
  const asAda = caller(await tokenFor(ada));
  const asBob = caller(await tokenFor(bob));
  const created = await asAda('POST', `/documents/${id}/links/Collaborator`);
  assert.equal(created.status, 201);
  const linkId = new URL(created.headers.get('location')).pathname.split('/').pop();
  assert.equal((await asAda('POST', `/documents/${id}/links/Owner`)).status, 400);
  const consumed = await asBob('GET', `/documents/links/${linkId}`);
  assert.deepEqual(await consumed.json(), { documentId: id });
  const again = await asBob('GET', `/documents/links/${linkId}`);
  assert.equal(again.status, 409);
  const errors = (await again.json()).errors;
  assert.equal(errors[0].customState, undefined);
  assert.equal(errors[1].customState.documentId, id);
  assert.equal((await asBob('GET', '/documents/links/unknown')).status, 404);

  assert.equal((await asAda('DELETE', `/documents/${id}/links/Collaborator/?removeUsers=True`)).status, 200);
  assert.equal((await state()).documents.find((d) => d.id === id).users[bob.id], undefined);

  assert.equal((await asAda('POST', `/documents/${id}/invites`, { invitee: 'bob@example.test', inviteeRole: 'Reader' })).status, 200);
  const inviteId = Object.keys((await state()).invitations)[0];
  const accepted = await asBob('POST', `/documents/consumeinvitation/${inviteId}`);
  assert.deepEqual(await accepted.json(), { documentId: id });
  await asAda('POST', `/documents/${id}/invites`, { invitee: 'bob@example.test', inviteeRole: 'Reader' });
  const second = Object.keys((await state()).invitations)[0];
  const conflict = await asBob('POST', `/documents/consumeinvitation/${second}`);
  assert.equal(conflict.status, 409);
  assert.equal((await conflict.json()).errors[1].customState.documentId, id);
});

test('an upload takes the multipart body, gunzips a marked file and keeps the page ids', async () => {
  const asAda = caller(await tokenFor(ada));
  for (const gzip of [false, true]) {
    const bytes = pdf(`gzip ${gzip}`);
    const id = `${gzip ? 'b' : 'a'}`.repeat(32);
    const { body, type } = multipart([
      { name: 'file', filename: 'Plan "B"\r\n.pdf', type: 'application/pdf', encoding: gzip ? 'gzip' : undefined, body: gzip ? zlib.gzipSync(bytes) : bytes },
      { name: 'data', type: 'application/json', body: Buffer.from(JSON.stringify({ id, pages: [{ number: 2, id: 'p2' }, { number: 1, id: 'p1' }], apv: 1 })) },
    ]);
    const answer = await asAda('POST', '/documents', body, { 'Content-Type': type, 'X-CorrelationId': 'c-1' });
    assert.equal(answer.status, 200);
    assert.deepEqual(await answer.json(), { correlationId: 'c-1', documentId: id });
    const stored = (await state()).documents.find((d) => d.id === id);
    assert.deepEqual(stored.pages.map((p) => p.id), ['p1', 'p2']);
    assert.equal(stored.title, 'Plan "B"\r\n');
    const uri = (await (await asAda('GET', `/documents/${id}/uri`)).json()).uri;
    const download = await fetch(uri);
    assert.equal(download.status, 200);
    assert.deepEqual(Buffer.from(await download.arrayBuffer()), bytes);
  }
  const { body, type } = multipart([{ name: 'file', type: 'application/pdf', body: Buffer.from('not a pdf') },
    { name: 'data', type: 'application/json', body: Buffer.from('{}') }]);
  assert.equal((await asAda('POST', '/documents', body, { 'Content-Type': type })).status, 400);
});

test('an answered request leaves its connection open for the next one', async () => {
  const token = await tokenFor(ada);
  const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
  const get = () => new Promise((resolve, reject) => {
    const request = http.get(`${api}/config`, { agent, headers: { Authorization: `Bearer ${token}` } }, (answer) => {
      answer.resume();
      answer.on('end', () => resolve({ status: answer.statusCode, reused: request.reusedSocket }));
    });
    request.on('error', reject);
  });
  try {
    assert.deepEqual(await get(), { status: 200, reused: false });
    assert.deepEqual(await get(), { status: 200, reused: true });
  } finally {
    agent.destroy();
  }
});

test('annotation commands go in order against the stored revision; a resent command id applies once, a retry against a new revision again', async () => {
  const id = await seed({ ownerId: ada.id, pages: [{ id: 'p1', annotations: [{ id: 'known', revision: 3 }] }] });
  const call = caller(await tokenFor(ada));
  const send = (commands) => call('POST', `/documents/${id}/data/p1/annotations?apv=1`, { commands, resources: [] }).then((r) => r.json());
  const results = await send([
    { id: 'c1', type: 'AddAnnot', annotId: 'known', annotation: { annotationId: 'known' } },
    { id: 'c2', type: 'AddAnnot', annotId: 'fresh', annotation: { annotationId: 'fresh' } },
    { id: 'c3', type: 'UpdateAnnot', annotId: 'missing', currentRevision: 1, annotation: {} },
    { id: 'c4', type: 'DeleteAnnot', annotId: 'missing', currentRevision: 1 },
    { id: 'c5', type: 'UpdateAnnot', annotId: 'known', currentRevision: 2, annotation: {} },
    { id: 'c6', type: 'UpdateAnnot', annotId: 'known', currentRevision: 3, annotation: { zOrder: 4 } },
  ]);
  assert.deepEqual(results.map((r) => [r.cmdId, r.isSuccess, r.error]), [
    ['c1', false, 'AnnotId-Conflict'], ['c2', true, null], ['c3', false, 'AnnotId-NotFound'],
    ['c4', false, 'AnnotId-NotFound'], ['c5', true, null], ['c6', true, null],
  ]);
  let page = (await state()).documents[0].pages[0];
  assert.deepEqual(page.annotations.map((a) => [a.id, a.revision]).sort(), [['fresh', 1], ['known', 4]]);
  assert.equal((await state()).conflicts.length, 1);
  const commits = async () => (await fetch(`${service.url}/__test__/commits`).then((r) => r.json()));
  const stored = await commits();
  assert.deepEqual(stored.map((c) => c.cmdId), ['c2', 'c6'], 'the commands that changed the store, in order');
  assert.ok(stored[0].at > 0 && stored[1].at >= stored[0].at);
  const replay = await send([{ id: 'c6', type: 'UpdateAnnot', annotId: 'known', currentRevision: 3, annotation: {} }]);
  assert.deepEqual(replay.map((r) => [r.cmdId, r.isSuccess]), [['c6', true]]);
  page = (await state()).documents[0].pages[0];
  assert.equal(page.annotations.find((a) => a.id === 'known').revision, 4);
  assert.equal((await commits()).length, 2, 'a resent command commits nothing');
  // Sent again after its conflict, against the stored revision: a new attempt that applies.
  const retry = await send([{ id: 'c5', type: 'UpdateAnnot', annotId: 'known', currentRevision: 4, annotation: { zOrder: 5 } }]);
  assert.deepEqual(retry.map((r) => [r.cmdId, r.isSuccess]), [['c5', true]]);
  page = (await state()).documents[0].pages[0];
  assert.deepEqual(page.annotations.find((a) => a.id === 'known').revision, 5);
  assert.deepEqual((await commits()).map((c) => c.cmdId), ['c2', 'c6', 'c5']);
  assert.equal((await state()).conflicts.length, 1);
  const index = await (await call('GET', `/documents/${id}/data/p1/annotations`)).json();
  assert.equal(index.clientHash, page.hash);
  assert.equal((await (await call('GET', `/documents/${id}/data/p1/annotations/${page.hash}`)).json()).isUpToDate, true);
  assert.equal((await (await call('GET', `/documents/${id}/data/p1/annotations/stale`)).json()).isUpToDate, false);
  assert.equal((await call('POST', `/documents/${id}/data/p1/annotations`, { commands: [] })).status, 400);
});

// Polls until the condition holds; false after a generous limit.
async function until(condition, limitMs = 20000) {
  const end = Date.now() + limitMs;
  while (!(await condition())) {
    if (Date.now() > end) return false;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  return true;
}

test('killed after storing a command and before answering, restarted on its folder: the resent id is answered as done and its outcome pushed again', async () => {
  const dir = tempDir();
  let own = await start(dir);
  const port = new URL(own.url).port;
  try {
    const user = await post(`${own.url}/__test__/users`, { email: 'kim@example.test', password: 'pw' });
    const documentId = await post(`${own.url}/__test__/documents`, { ownerId: user.id, pages: ['p1'] }).then((r) => r.id);
    const path = `/api/v1/documents/${documentId}/data/p1/annotations`;
    await post(`${own.url}/__test__/faults`, { method: 'POST', path, holdAnswerMs: 60000, times: 1 });
    const token = (await post(`${own.url}/__test__/tokens`, { userId: user.id })).accessToken;
    const command = { id: 'c1', type: 'AddAnnot', annotId: 'a1', annotation: { annotationId: 'a1' } };
    const send = (base) => fetch(`${base}${path}?apv=1`, {
      method: 'POST', headers: { Authorization: `Bearer ${token}`, 'Content-Type': 'application/json' },
      body: JSON.stringify({ commands: [command], resources: [] }),
    });
    let ended = false;
    const lost = send(own.url).catch(() => null).finally(() => { ended = true; });
    const stored = async () => (await fetch(`${own.url}/__test__/state`).then((r) => r.json())).documents[0].pages[0].annotations.length;
    assert.ok(await until(async () => (await stored()) > 0), 'stored before the kill');
    // A connection lost before the kill would let a client resend and be answered.
    await stored();
    assert.equal(ended, false, 'held, on an open connection, until the kill');
    own.child.kill('SIGKILL');
    await once(own.child, 'exit');
    assert.equal(await lost, null, 'the answer never came');

    own = await start(dir, ['--port', port]);
    const connection = hub(`${own.url}/api/v1`, '/notification-hub', async () => token);
    const records = [];
    connection.on('ReceivePageData', (message) => records.push(message.payload.annotationSaveStatus));
    await connection.start();
    await connection.invoke('DocumentListenStart', documentId, user.id);
    const answer = await send(own.url);
    assert.equal(answer.status, 200);
    assert.deepEqual((await answer.json()).map((r) => [r.cmdId, r.isSuccess, r.error]), [['c1', true, null]]);
    assert.ok(await until(() => records.includes('Saved')), 'the saved record again');
    const page = (await fetch(`${own.url}/__test__/state`).then((r) => r.json())).documents[0].pages[0];
    assert.deepEqual(page.annotations.map((a) => [a.id, a.revision]), [['a1', 1]]);
    await connection.stop();
  } finally {
    await own.stop();
  }
});
