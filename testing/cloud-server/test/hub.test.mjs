// The hubs through a plain client of the hub protocol; the desktop's own
// client is tested against them in its suites.
import assert from 'node:assert/strict';
import { after, before, beforeEach, test } from 'node:test';
import { hub as hubClient } from './hub-client.mjs';
import { post, start, tempDir } from './support.mjs';

let service;
let api;
let ada;
let bob;

const tokenFor = async (user) => (await post(`${service.url}/__test__/tokens`, { userId: user.id })).accessToken;
const seed = (document) => post(`${service.url}/__test__/documents`, document).then((r) => r.id);
const quiet = { log() {} };

const hub = (path, token) => hubClient(api, path, token);

// The messages of a method, as they come, and a wait for the n-th one.
function collect(connection, method) {
  const seen = [];
  const waiters = [];
  connection.on(method, (...args) => {
    seen.push(args);
    for (const waiter of [...waiters]) if (waiter.test()) waiters.splice(waiters.indexOf(waiter), 1) && waiter.resolve();
  });
  seen.until = (count) => new Promise((resolve) => {
    const waiter = { test: () => seen.length >= count, resolve };
    if (waiter.test()) resolve(); else waiters.push(waiter);
  });
  return seen;
}

const call = (token) => (method, path, body) => fetch(`${api}${path}`, {
  method, headers: { Authorization: `Bearer ${token}`, 'Content-Type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
});

before(async () => {
  service = await start(tempDir());
  api = `${service.url}/api/v1`;
});
after(() => service.stop());
beforeEach(async () => {
  await post(`${service.url}/__test__/reset`, {});
  ada = await post(`${service.url}/__test__/users`, { email: 'ada@example.test', password: 'pw-a', given_name: 'Ada' });
  bob = await post(`${service.url}/__test__/users`, { email: 'bob@example.test', password: 'pw-b', given_name: 'Bob' });
});

test('the notification hub wants a bearer token and answers invocations', async () => {
  const refused = await fetch(`${api}/notification-hub/negotiate?negotiateVersion=1`, { method: 'POST' });
  assert.equal(refused.status, 401);
  const anonymous = hub('/notification-hub', undefined);
  await assert.rejects(anonymous.start());

  const mine = await seed({ ownerId: ada.id, pages: ['p1'] });
  const theirs = await seed({ ownerId: bob.id, pages: ['p1'] });
  let asked = 0;
  const token = await tokenFor(ada);
  const connection = hub('/notification-hub', () => { asked += 1; return token; });
  await connection.start();
  assert.ok(asked >= 1);
  assert.equal(await connection.invoke('Ping'), 'pong');
  assert.deepEqual(await connection.invoke('Echo', 'one'), ['one']);
  assert.equal(await connection.invoke('DocumentListenStart', mine, ada.id), null);
  await assert.rejects(connection.invoke('DocumentListenStart', theirs, ada.id), /No such document/);
  await post(`${service.url}/__test__/hub/fail`, { method: 'DocumentListenStop', error: 'Stop refused' });
  await assert.rejects(connection.invoke('DocumentListenStop', mine, ada.id), /Stop refused/);
  const log = await fetch(`${service.url}/__test__/log`).then((r) => r.json());
  const invoked = log.filter((e) => e.method === 'INVOKE').map((e) => e.path.split('/').pop());
  assert.deepEqual(invoked, ['Ping', 'Echo', 'DocumentListenStart', 'DocumentListenStart', 'DocumentListenStop']);
  assert.ok(log.some((e) => e.path === '/api/v1/notification-hub' && e.status === 101 && e.authorization === 'Bearer'));
  await connection.stop();
});

test('REST changes are pushed to the listeners of the document and to its users', async () => {
  const documentId = await seed({ ownerId: ada.id, users: { [bob.id]: 'Collaborator' }, pages: ['p1'] });
  const adaToken = await tokenFor(ada);
  const adaHub = hub('/notification-hub', () => adaToken);
  const pageData = collect(adaHub, 'ReceivePageData');
  const documents = collect(adaHub, 'ReceiveDocument');
  const broadcasts = collect(adaHub, 'ReceiveBroadcast');
  await adaHub.start();
  await adaHub.invoke('DocumentListenStart', documentId, ada.id);
  const bobCalls = call(await tokenFor(bob));

  const add = { id: 'c1', type: 'AddAnnot', annotId: 'a1', currentRevision: 0, annotation: { annotationId: 'a1', type: 3 } };
  assert.equal((await bobCalls('POST', `/documents/${documentId}/data/p1/annotations?apv=1`, { commands: [add] })).status, 200);
  await pageData.until(2);
  const stale = { id: 'c2', type: 'UpdateAnnot', annotId: 'a1', currentRevision: 7, annotation: { annotationId: 'a1', type: 3 } };
  await bobCalls('POST', `/documents/${documentId}/data/p1/annotations?apv=1`, { commands: [stale] });
  await pageData.until(3);
  const [preliminary, saved, failed] = pageData.map(([root]) => root);
  assert.equal(preliminary.notificationType, 'Annotation');
  assert.equal(preliminary.sourceUserId, bob.id);
  assert.equal(preliminary.payload.annotationSaveStatus, 'Preliminary');
  assert.equal(preliminary.payload.pageAnnotation.id, 'c1');
  assert.equal(saved.payload.annotationSaveStatus, 'Saved');
  assert.equal(failed.payload.annotationSaveStatus, 'Failed');
  assert.deepEqual(failed.payload.errors, [{ errorCode: 'Conflict', propertyName: 'CurrentVersion' }]);

  await bobCalls('POST', `/documents/${documentId}/data/bookmarks`, [{ id: 'b1', bookmarkAction: 'Add', bookmark: { id: 'b1', title: 'One' } }]);
  await bobCalls('PUT', `/documents/${documentId}/data/p1/calibration`, { calibration: { fromValue: 1, toValue: 2 } });
  await pageData.until(5);
  assert.deepEqual(pageData.slice(3).map(([root]) => root.notificationType), ['Bookmark', 'Calibration']);
  assert.equal(pageData[4][0].payload.pageId, 'p1');

  const adaCalls = call(await tokenFor(ada));
  await adaCalls('PATCH', `/documents/${documentId}`, { title: 'Renamed' });
  await adaCalls('POST', `/documents/${documentId}/tags`, { addTags: ['red'] });
  await documents.until(2);
  assert.deepEqual(documents.map(([root]) => [root.payload.actionPerformed, root.payload.documentId]),
    [['Changed', documentId], ['Tagged', documentId]]);
  assert.equal(documents[0][0].payload.title, 'Renamed');

  await post(`${service.url}/__test__/hub/broadcast`, { annotationProcessingVersion: 2 });
  await broadcasts.until(1);
  assert.equal(broadcasts[0][0].payload.apv, 2);

  await adaHub.invoke('DocumentListenStop', documentId, ada.id);
  await bobCalls('POST', `/documents/${documentId}/data/bookmarks`, [{ id: 'b2', bookmarkAction: 'Add', bookmark: { id: 'b2' } }]);
  await adaCalls('DELETE', `/documents/${documentId}`);
  await documents.until(3);
  assert.equal(documents[2][0].payload.actionPerformed, 'Delete');
  assert.equal(pageData.length, 5, 'no page data after the stop');
  await adaHub.stop();
});

test('a stream of page data goes to the listeners, pages in turn, new content stamped, each repeated once', async () => {
  const documentId = await seed({ ownerId: ada.id, pages: ['p1', 'p2'] });
  const other = await seed({ ownerId: ada.id, pages: ['p1'] });
  const token = await tokenFor(ada);
  const connection = hub('/notification-hub', () => token);
  const pageData = collect(connection, 'ReceivePageData');
  await connection.start();
  await connection.invoke('DocumentListenStart', documentId, ada.id);
  const refused = await fetch(`${service.url}/__test__/hub/page-data`, { method: 'POST', body: JSON.stringify({ documentId }) });
  assert.equal(refused.status, 400);
  const before = performance.timeOrigin + performance.now();
  const command = { type: 'UpdateAnnot', annotation: { type: 3 } };
  await post(`${service.url}/__test__/hub/page-data`, { documentId: other, pages: ['p1'], command, records: 4 });
  await post(`${service.url}/__test__/hub/page-data`, { documentId, pages: ['p1', 'p2'], command, records: 10, annotationsPerPage: 2, perTick: 3 });
  await pageData.until(10);
  const payloads = pageData.map(([root]) => root.payload);
  assert.deepEqual(payloads.map((p) => `${p.pageId}:${p.annotationSaveStatus}:${p.annotationId}`), [
    'p1:Preliminary:p1-a0', 'p2:Preliminary:p2-a0', 'p1:Saved:p1-a0', 'p2:Saved:p2-a0', 'p1:Preliminary:p1-a0',
    'p2:Preliminary:p2-a0', 'p1:Saved:p1-a0', 'p2:Saved:p2-a0', 'p1:Preliminary:p1-a1', 'p2:Preliminary:p2-a1']);
  const first = payloads[0].pageAnnotation;
  assert.equal(first.annotation.revision, 2);
  assert.equal(first.currentRevision, 1);
  assert.ok(Number(first.annotation.content) >= before);
  assert.deepEqual(payloads[4], payloads[0], 'the repeat is the same content');
  assert.equal(payloads[8].pageAnnotation.annotation.revision, 3);
  assert.notEqual(payloads[8].pageAnnotation.id, first.id);
  await connection.stop();
});

test('pushes held by a test go out only once released, in the order they were made', async () => {
  const documentId = await seed({ ownerId: ada.id, pages: ['p1'] });
  const token = await tokenFor(ada);
  const connection = hub('/notification-hub', () => token);
  const pageData = collect(connection, 'ReceivePageData');
  await connection.start();
  await connection.invoke('DocumentListenStart', documentId, ada.id);
  assert.deepEqual(await post(`${service.url}/__test__/hub/hold`, {}), { held: 0 });
  const calls = call(await tokenFor(ada));
  for (const n of [1, 2]) {
    const add = { id: `c${n}`, type: 'AddAnnot', annotId: `a${n}`, currentRevision: 0, annotation: { annotationId: `a${n}` } };
    assert.equal((await calls('POST', `/documents/${documentId}/data/p1/annotations?apv=1`, { commands: [add] })).status, 200);
  }
  assert.deepEqual(await post(`${service.url}/__test__/hub/hold`, {}), { held: 4 });
  assert.equal(pageData.length, 0);
  assert.deepEqual(await post(`${service.url}/__test__/hub/hold`, { hold: false }), { released: 4 });
  await pageData.until(4);
  assert.deepEqual(pageData.map(([root]) => `${root.payload.annotationId}:${root.payload.annotationSaveStatus}`),
    ['a1:Preliminary', 'a1:Saved', 'a2:Preliminary', 'a2:Saved']);
  assert.deepEqual(await post(`${service.url}/__test__/hub/hold`, { hold: false }), { released: 0 });
  await connection.stop();
});

test('a dropped connection closes, and a new one asks for the token again', async () => {
  let asked = 0;
  const token = await tokenFor(ada);
  const connection = hub('/notification-hub', () => { asked += 1; return token; });
  const closed = new Promise((resolve) => connection.onclose(resolve));
  await connection.start();
  assert.equal((await post(`${service.url}/__test__/hub/drop`, {})).dropped, 1);
  await closed;
  await assert.rejects(connection.invoke('Ping'), /Socket is not connected/);
  await connection.start();
  assert.equal(asked, 2);
  assert.equal(await connection.invoke('Ping'), 'pong');

  await post(`${service.url}/__test__/faults`, { method: 'POST', path: '/api/v1/notification-hub/negotiate', status: 503 });
  const again = hub('/notification-hub', () => token);
  await assert.rejects(again.start(), /503/);
  await connection.stop();
});

test('the client-group hub relays group messages and plays the phone page', async () => {
  const desktop = hub('/client-group-hub', undefined);
  const phone = hub('/client-group-hub', undefined);
  const desktopGot = collect(desktop, 'ReceiveGroupMessage');
  const phoneGot = collect(phone, 'ReceiveGroupMessage');
  await desktop.start();
  await phone.start();
  await desktop.invoke('GroupListenStart', 'g1');
  await phone.invoke('GroupListenStart', 'g1');
  await desktop.invoke('SendGroupMessage', 'g1', { status: 'ready' });
  await phoneGot.until(1);
  assert.deepEqual(phoneGot[0], [{ status: 'ready' }]);
  assert.equal(desktopGot.length, 0, 'the sender hears nothing back');

  const submitted = { status: 'submit', annotation: { strokes: [] }, callback: 'cb-1' };
  assert.equal((await post(`${service.url}/__test__/hub/phone`, { groupId: 'g1', messages: [{ status: 'ok' }, submitted] })).count, 4);
  await desktopGot.until(2);
  assert.deepEqual(desktopGot.map(([m]) => m.status), ['ok', 'submit']);

  await desktop.invoke('GroupListenStop', 'g1');
  await assert.rejects(desktop.invoke('SendGroupMessage', 'g1', { status: 'ready' }), /Not listening/);
  await desktop.stop();
  await phone.stop();
});
