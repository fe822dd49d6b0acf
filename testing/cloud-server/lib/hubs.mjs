// The two real-time hubs over the JSON hub protocol: the notification hub
// of signed-in users (per-document listening and the pushes the REST side
// causes) and the anonymous client-group hub (group relay). Tests steer
// them through /__test__/hub/*.
import crypto from 'node:crypto';
import { WebSocketServer } from 'ws';

export const NotificationHubPath = '/api/v1/notification-hub';
export const GroupHubPath = '/api/v1/client-group-hub';
const Separator = '\x1e';
const MessageLimit = 16 * 1024 * 1024;
// A signature drawn on the phone: no bigger than this.
const AnnotationLimit = 1024 * 1024;
const DefaultKeepAliveMs = 15000;
const DefaultClientTimeoutMs = 30000;
const DefaultPushDelayMs = 30;

const Type = { Invocation: 1, Completion: 3, Ping: 6, Close: 7 };
const newId = () => crypto.randomBytes(16).toString('hex');

export class Hubs {
  constructor(server) {
    this.server = server;
    this.sockets = new WebSocketServer({ noServer: true, maxPayload: MessageLimit });
    this.reset();
  }

  reset() {
    for (const connection of this.connections?.values() ?? []) connection.ws.terminate();
    this.connections = new Map();
    this.pending = new Map(); // connection token -> { hub, userId }
    this.keepAliveMs = DefaultKeepAliveMs;
    this.clientTimeoutMs = DefaultClientTimeoutMs;
    this.pushDelayMs = DefaultPushDelayMs;
    this.pings = true;
    this.closeAfterHandshake = false; // each socket is closed for good right after its handshake
    this.failing = new Map(); // method -> error text
    this.hanging = new Set(); // methods whose invocations are never completed
    this.pushed = [];
    this.held = null; // pushes kept back while a test holds them, in order
  }

  hubOf(pathname) {
    if (pathname === NotificationHubPath) return 'notification';
    if (pathname === GroupHubPath) return 'group';
    return null;
  }

  // POST {hub}/negotiate: answers with the connection's token, or null when the path is no hub's.
  negotiate(request, response, url) {
    const hub = this.hubOf(url.pathname.replace(/\/negotiate$/, ''));
    if (!hub || !url.pathname.endsWith('/negotiate')) return false;
    if (request.method !== 'POST') { this.server.json(response, 405, { error: 'method_not_allowed' }); return true; }
    let userId = null;
    if (hub === 'notification') {
      const user = this.server.bearerUser(request);
      if (!user) { this.server.json(response, 401, { error: 'invalid_token' }, { 'WWW-Authenticate': 'Bearer' }); return true; }
      userId = user.id;
    }
    const connectionId = newId();
    const connectionToken = newId();
    this.pending.set(connectionToken, { hub, userId, connectionId });
    this.server.json(response, 200, {
      connectionId, connectionToken, negotiateVersion: 1,
      availableTransports: [{ transport: 'WebSockets', transferFormats: ['Text'] }],
    });
    return true;
  }

  // The WebSocket upgrade of a negotiated connection; the bearer again for the notification hub.
  upgrade(request, socket, head) {
    const url = new URL(request.url, 'http://127.0.0.1');
    const hub = this.hubOf(url.pathname);
    const token = url.searchParams.get('id') ?? '';
    const negotiated = this.pending.get(token);
    const refuse = (status) => {
      this.server.recordHub({ method: 'GET', path: url.pathname, status, authorization: request.headers.authorization ? 'Bearer' : null });
      socket.end(`HTTP/1.1 ${status} ${status === 401 ? 'Unauthorized' : 'Not Found'}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n`);
    };
    if (!hub || !negotiated || negotiated.hub !== hub) return refuse(404);
    if (hub === 'notification') {
      const user = this.server.bearerUser(request);
      if (!user || user.id !== negotiated.userId) return refuse(401);
    }
    this.pending.delete(token);
    this.server.recordHub({ method: 'GET', path: url.pathname, status: 101, authorization: request.headers.authorization ? 'Bearer' : null });
    this.sockets.handleUpgrade(request, socket, head, (ws) => this.accept(ws, hub, negotiated));
  }

  accept(ws, hub, { userId, connectionId }) {
    const connection = { id: connectionId, hub, userId, ws, documents: new Set(), groups: new Set(), handshaken: false, buffer: '' };
    this.connections.set(connectionId, connection);
    const clientTimeout = () => {
      clearTimeout(connection.timeout);
      connection.timeout = setTimeout(() => ws.terminate(), this.clientTimeoutMs);
    };
    clientTimeout();
    ws.on('message', (data, isBinary) => {
      clientTimeout();
      if (isBinary) return this.closeWith(connection, 'Binary messages are not supported');
      connection.buffer += data.toString('utf8');
      if (connection.buffer.length > MessageLimit) return ws.terminate();
      let end;
      while ((end = connection.buffer.indexOf(Separator)) >= 0) {
        const text = connection.buffer.slice(0, end);
        connection.buffer = connection.buffer.slice(end + 1);
        let message;
        try { message = JSON.parse(text); } catch { return this.closeWith(connection, 'Invalid JSON'); }
        this.received(connection, message);
      }
    });
    const ended = () => {
      clearTimeout(connection.timeout);
      clearInterval(connection.pinger);
      this.connections.delete(connectionId);
    };
    ws.on('close', ended);
    ws.on('error', ended);
  }

  send(connection, message) {
    if (connection.ws.readyState !== connection.ws.OPEN) return;
    connection.ws.send(JSON.stringify(message) + Separator);
  }

  closeWith(connection, error) {
    this.send(connection, { type: Type.Close, error, allowReconnect: false });
    connection.ws.close();
  }

  received(connection, message) {
    if (!connection.handshaken) {
      if (message?.protocol !== 'json' || message?.version !== 1) {
        connection.ws.send(JSON.stringify({ error: `Requested protocol '${message?.protocol}' is not available.` }) + Separator);
        connection.ws.close();
        return;
      }
      connection.handshaken = true;
      connection.ws.send('{}' + Separator);
      connection.pinger = setInterval(() => { if (this.pings) this.send(connection, { type: Type.Ping }); }, this.keepAliveMs);
      if (this.closeAfterHandshake) this.closeWith(connection, 'Closed by the service');
      return;
    }
    if (message?.type === Type.Ping) return;
    if (message?.type === Type.Close) return connection.ws.close();
    if (message?.type !== Type.Invocation) return;
    const target = String(message.target ?? '');
    const args = Array.isArray(message.arguments) ? message.arguments : [];
    this.server.recordHub({ method: 'INVOKE', path: `${connection.hub === 'notification' ? NotificationHubPath : GroupHubPath}/${target}`,
      status: 0, authorization: null, arguments: args, userId: connection.userId });
    let error = this.failing.get(target) ?? null;
    let result = null;
    if (!error) {
      try { result = this.invoke(connection, target, args); } catch (e) { error = e.message; }
    }
    if (message.invocationId === undefined || this.hanging.has(target)) return;
    this.send(connection, error === null
      ? { type: Type.Completion, invocationId: message.invocationId, result }
      : { type: Type.Completion, invocationId: message.invocationId, error });
  }

  invoke(connection, target, args) {
    const text = (value) => (typeof value === 'string' && value ? value : null);
    if (connection.hub === 'notification') {
      switch (target) {
        case 'DocumentListenStart': {
          const documentId = text(args[0]);
          if (!documentId || args.length !== 2) throw new Error('DocumentListenStart takes a document id and a user id');
          const document = this.server.rest.documents.get(documentId);
          if (!document || !document.users.has(connection.userId)) throw new Error('No such document');
          connection.documents.add(documentId);
          return null;
        }
        case 'DocumentListenStop':
          if (args.length !== 2) throw new Error('DocumentListenStop takes a document id and a user id');
          connection.documents.delete(String(args[0]));
          return null;
        // For the tests of the protocol itself: no, one and two arguments.
        case 'Ping': if (args.length !== 0) throw new Error('Ping takes no argument'); return 'pong';
        case 'Echo': return args;
        default: throw new Error(`Method does not exist.`);
      }
    }
    switch (target) {
      case 'GroupListenStart': connection.groups.add(String(args[0] ?? '')); return null;
      case 'GroupListenStop': connection.groups.delete(String(args[0] ?? '')); return null;
      case 'SendGroupMessage': {
        const group = String(args[0] ?? '');
        if (!connection.groups.has(group)) throw new Error('Not listening to the group');
        this.toGroup(group, 'ReceiveGroupMessage', [args[1] ?? null], connection);
        return null;
      }
      default: throw new Error('Method does not exist.');
    }
  }

  // ---- pushes

  pushTo(filter, target, args) {
    let count = 0;
    for (const connection of this.connections.values()) {
      if (!connection.handshaken || !filter(connection)) continue;
      this.send(connection, { type: Type.Invocation, target, arguments: args });
      count += 1;
    }
    this.pushed.push({ target, count });
    return count;
  }

  toGroup(group, target, args, except = null) {
    return this.pushTo((c) => c.hub === 'group' && c !== except && c.groups.has(group), target, args);
  }

  // After the REST answer has gone out, as the real service does.
  later(work) {
    if (this.held) this.held.push(work);
    else setTimeout(work, this.pushDelayMs);
  }

  root(type, payload, sourceUserId, correlationId = '') {
    return { correlationId, notificationType: type, sourceUserId: sourceUserId ?? '', payload };
  }

  pageData(document, type, payload, sourceUserId, correlationId) {
    const message = this.root(type, payload, sourceUserId, correlationId);
    this.later(() => this.pushTo((c) => c.hub === 'notification' && c.documents.has(document.id), 'ReceivePageData', [message]));
  }

  // One command of a page as the service processed it: the command, then its outcome.
  annotationCommand(document, page, command, conflict, sourceUserId, correlationId) {
    const annotationId = String(command.annotId ?? command.annotation?.annotationId ?? '');
    const base = { annotationId, documentId: document.id, pageId: page.id, type: command.type ?? 0 };
    if (conflict) {
      this.pageData(document, 'Annotation', { ...base, annotationSaveStatus: 'Failed',
        errors: [{ errorCode: 'Conflict', propertyName: 'CurrentVersion' }] }, sourceUserId, correlationId);
      return;
    }
    this.pageData(document, 'Annotation', { ...base, annotationSaveStatus: 'Preliminary', pageAnnotation: command }, sourceUserId, correlationId);
    this.pageData(document, 'Annotation', { ...base, annotationSaveStatus: 'Saved' }, sourceUserId, correlationId);
  }

  bookmark(document, command, sourceUserId) {
    const action = typeof command.bookmarkAction === 'number' ? ['Add', 'Delete', 'Update'][command.bookmarkAction] : command.bookmarkAction;
    const id = String(command.id ?? command.bookmark?.id ?? '');
    this.pageData(document, 'Bookmark', { id, documentId: document.id, bookmarkAction: action, bookmark: command.bookmark ?? null }, sourceUserId);
  }

  calibration(document, page, calibration, sourceUserId) {
    this.pageData(document, 'Calibration', { documentId: document.id, pageId: page.id, calibration }, sourceUserId);
  }

  // A change of a document to everyone who may see it (and to those named, who may have lost it).
  document(document, payload, sourceUserId, alsoUsers = []) {
    const users = new Set([...document.users.keys(), ...alsoUsers]);
    const message = this.root('Document', { documentId: document.id, ...payload }, sourceUserId);
    this.later(() => this.pushTo((c) => c.hub === 'notification' && users.has(c.userId), 'ReceiveDocument', [message]));
  }

  self(userId, payload) {
    const message = this.root('Self', payload, userId);
    this.later(() => this.pushTo((c) => c.hub === 'notification' && c.userId === userId, 'ReceiveSelf', [message]));
  }

  // ---- test controls

  control(route, body, json) {
    switch (route) {
      case 'POST /__test__/hub/options':
        if (Number.isInteger(body.keepAliveMs) && body.keepAliveMs > 0) this.keepAliveMs = body.keepAliveMs;
        if (Number.isInteger(body.clientTimeoutMs) && body.clientTimeoutMs > 0) this.clientTimeoutMs = body.clientTimeoutMs;
        if (Number.isInteger(body.pushDelayMs) && body.pushDelayMs >= 0) this.pushDelayMs = body.pushDelayMs;
        if (typeof body.pings === 'boolean') this.pings = body.pings;
        if (typeof body.closeAfterHandshake === 'boolean') this.closeAfterHandshake = body.closeAfterHandshake;
        return json(200, { keepAliveMs: this.keepAliveMs, clientTimeoutMs: this.clientTimeoutMs, pushDelayMs: this.pushDelayMs, pings: this.pings, closeAfterHandshake: this.closeAfterHandshake });
      case 'POST /__test__/hub/fail':
        if (typeof body.method !== 'string') return json(400, { error: 'method is required' });
        if (body.error === null) this.failing.delete(body.method); else this.failing.set(body.method, String(body.error ?? 'The hub method failed'));
        return json(200, {});
      case 'POST /__test__/hub/hang':
        if (typeof body.method !== 'string') return json(400, { error: 'method is required' });
        if (body.hang === false) this.hanging.delete(body.method); else this.hanging.add(body.method);
        return json(200, {});
      case 'POST /__test__/hub/hold': {
        // Pushes wait until released, then go in the order they were made.
        if (body.hold !== false) {
          this.held ??= [];
          return json(200, { held: this.held.length });
        }
        const held = this.held ?? [];
        this.held = null;
        for (const work of held) work();
        return json(200, { released: held.length });
      }
      case 'POST /__test__/hub/drop': {
        // The TCP connection goes without a close handshake.
        let dropped = 0;
        for (const connection of this.connections.values()) {
          if (body.hub && connection.hub !== body.hub) continue;
          connection.ws._socket?.destroy();
          dropped += 1;
        }
        return json(200, { dropped });
      }
      case 'POST /__test__/hub/close': {
        let closed = 0;
        for (const connection of this.connections.values()) {
          if (body.hub && connection.hub !== body.hub) continue;
          this.send(connection, { type: Type.Close, error: String(body.error ?? 'Closed by the service'), allowReconnect: !!body.allowReconnect });
          connection.ws.close();
          closed += 1;
        }
        return json(200, { closed });
      }
      case 'POST /__test__/hub/broadcast': {
        const message = this.root('Broadcast', { apv: Number(body.annotationProcessingVersion ?? this.server.rest.apv) }, '');
        return json(200, { count: this.pushTo((c) => c.hub === 'notification', 'ReceiveBroadcast', [message]) });
      }
      case 'POST /__test__/hub/push': {
        // Any message to the notification hub's connections of a user (all without one).
        if (typeof body.target !== 'string') return json(400, { error: 'target is required' });
        const count = this.pushTo((c) => c.hub === 'notification' && (!body.userId || c.userId === body.userId), body.target,
          Array.isArray(body.arguments) ? body.arguments : []);
        return json(200, { count });
      }
      case 'POST /__test__/hub/page-data': {
        // A steady stream of annotation records to a document's listeners, the
        // pages in turn: each page's next annotation gets new content stamped
        // with its push time (ms since the epoch), then its saved record, the
        // same content once more and a second saved record.
        const { documentId, pages, command } = body;
        const records = Number.isInteger(body.records) && body.records > 0 ? body.records : 0;
        const annotations = Number.isInteger(body.annotationsPerPage) && body.annotationsPerPage > 0 ? body.annotationsPerPage : 1;
        const perTick = Number.isInteger(body.perTick) && body.perTick > 0 ? body.perTick : 1;
        const intervalMs = Number.isInteger(body.intervalMs) && body.intervalMs >= 0 ? body.intervalMs : 1;
        if (typeof documentId !== 'string' || !Array.isArray(pages) || pages.length === 0 || typeof command !== 'object' || !command || !records)
          return json(400, { error: 'documentId, pages, command and records are required' });
        const last = new Map();
        let sent = 0;
        const tick = () => {
          for (let n = 0; n < perTick && sent < records; n += 1, sent += 1) {
            const pageId = String(pages[sent % pages.length]);
            const slot = Math.floor(sent / pages.length);
            const step = Math.floor(slot / 4);
            let payload;
            if (slot % 4 === 0) {
              const annotationId = `${pageId}-a${step % annotations}`;
              const revision = step + 2;
              const stamped = structuredClone(command);
              Object.assign(stamped, { id: newId(), annotId: annotationId, currentRevision: revision - 1 });
              stamped.annotation = { ...(stamped.annotation ?? {}), annotationId, pageId, revision,
                content: String(performance.timeOrigin + performance.now()) };
              payload = { annotationId, documentId, pageId, type: 0, annotationSaveStatus: 'Preliminary', pageAnnotation: stamped };
              last.set(pageId, payload);
            } else if (slot % 4 === 2) {
              payload = last.get(pageId);
            } else {
              payload = { annotationId: last.get(pageId).annotationId, documentId, pageId, type: 0, annotationSaveStatus: 'Saved' };
            }
            this.pushTo((c) => c.hub === 'notification' && c.documents.has(documentId), 'ReceivePageData',
              [this.root('Annotation', payload, 'collaborator')]);
          }
          if (sent < records) setTimeout(tick, intervalMs);
        };
        setTimeout(tick, 0);
        return json(200, { records });
      }
      case 'POST /__test__/hub/phone': {
        // The phone page: ready, then a signature submitted with its callback, into the group.
        if (typeof body.groupId !== 'string' || !Array.isArray(body.messages)) return json(400, { error: 'groupId and messages are required' });
        let count = 0;
        for (const message of body.messages) {
          if (message?.annotation && JSON.stringify(message.annotation).length > AnnotationLimit) return json(413, { error: 'annotation too large' });
          count += this.toGroup(body.groupId, 'ReceiveGroupMessage', [message]);
        }
        return json(200, { count });
      }
      case 'GET /__test__/hub/connections':
        return json(200, [...this.connections.values()].map((c) => ({ id: c.id, hub: c.hub, userId: c.userId, documents: [...c.documents], groups: [...c.groups] })));
      default: return null;
    }
  }
}
