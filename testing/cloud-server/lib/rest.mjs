// The REST interface's document, sharing, template, transfer, signature and
// page-data routes over an in-memory model; uploaded files go to the data
// folder. Every document route checks the caller's role on the document.
// The model is written to the data folder before an answer that may have
// changed it goes out, so a restart over the same folder (even after a kill)
// serves what was answered.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const Roles = ['Reader', 'Collaborator', 'Owner'];
const rank = (role) => Roles.indexOf(role);
const UploadLimit = 1024 * 1024 * 1024;
const JsonLimit = 8 << 20;
const DefaultPageSize = 50;
const newId = () => crypto.randomBytes(16).toString('hex');
const nowIso = () => new Date().toISOString();
// Milliseconds on the system's monotonic clock, the one a client's steady clock reads.
const monotonicMs = () => Number(process.hrtime.bigint()) / 1e6;
const StateFile = 'rest-state.json';
// Maps, nested included, as JSON and back.
const toJson = (key, value) => (value instanceof Map ? { $map: [...value] } : value);
const fromJson = (key, value) =>
  value && typeof value === 'object' && Array.isArray(value.$map) && Object.keys(value).length === 1 ? new Map(value.$map) : value;
const Kept = ['documents', 'links', 'invitations', 'templates', 'signatures', 'recent', 'mail', 'blobs', 'conflicts', 'paging', 'apv'];

export class HttpError extends Error {
  constructor(status, body) {
    super(`HTTP ${status}`);
    this.status = status;
    this.body = body ?? { error: 'request_failed', status };
  }
}

async function readRaw(request, limit) {
  const chunks = [];
  let size = 0;
  for await (const chunk of request) {
    size += chunk.length;
    if (size > limit) throw new HttpError(413, { error: 'body too large' });
    chunks.push(chunk);
  }
  return Buffer.concat(chunks);
}

async function readJson(request) {
  const text = (await readRaw(request, JsonLimit)).toString('utf8');
  if (!text.trim()) return null;
  try {
    return JSON.parse(text);
  } catch {
    throw new HttpError(400, { error: 'invalid_json' });
  }
}

// Content-Disposition parameters; filename* (RFC 5987) wins over filename.
function dispositionOf(value) {
  const out = {};
  for (const match of String(value ?? '').matchAll(/;\s*([A-Za-z*]+)=("((?:[^"\\]|\\.)*)"|[^;]*)/g)) {
    const key = match[1].toLowerCase();
    out[key] = match[3] !== undefined ? match[3].replace(/\\(.)/g, '$1') : match[2].trim();
  }
  if (out['filename*']) {
    const ext = out['filename*'].match(/^UTF-8''(.*)$/i);
    if (ext) out.filename = decodeURIComponent(ext[1]);
  }
  return out;
}

// The parts of a multipart/form-data body: name, file name, headers, bytes.
export function parseMultipart(buffer, contentType) {
  const match = String(contentType ?? '').match(/boundary=(?:"([^"]+)"|([^;\s]+))/i);
  if (!match) throw new HttpError(400, { error: 'not multipart' });
  const delimiter = Buffer.from(`--${match[1] ?? match[2]}`);
  const parts = [];
  let start = buffer.indexOf(delimiter);
  if (start < 0) throw new HttpError(400, { error: 'no parts' });
  for (;;) {
    start += delimiter.length;
    if (buffer.subarray(start, start + 2).toString() === '--') break;
    start += 2; // CRLF
    const headEnd = buffer.indexOf('\r\n\r\n', start);
    if (headEnd < 0) throw new HttpError(400, { error: 'bad part' });
    const headers = {};
    for (const line of buffer.subarray(start, headEnd).toString('utf8').split('\r\n')) {
      const colon = line.indexOf(':');
      if (colon > 0) headers[line.slice(0, colon).trim().toLowerCase()] = line.slice(colon + 1).trim();
    }
    const next = buffer.indexOf(delimiter, headEnd + 4);
    if (next < 0) throw new HttpError(400, { error: 'unterminated part' });
    const body = buffer.subarray(headEnd + 4, next - 2);
    const disposition = dispositionOf(headers['content-disposition']);
    parts.push({ name: disposition.name, filename: disposition.filename, headers, body });
    start = next;
  }
  return parts;
}

// The page's digest: its annotation ids with their revisions, in id order.
export function pageHash(annotations) {
  const lines = [...annotations.values()].map((a) => `${a.id}:${a.revision}`).sort();
  return crypto.createHash('sha256').update(lines.join('\n')).digest('hex');
}

export class Rest {
  constructor({ dataDir, issuer }) {
    this.blobDir = path.join(dataDir, 'blobs');
    fs.mkdirSync(this.blobDir, { recursive: true });
    this.issuer = issuer;
    this.stateFile = path.join(dataDir, StateFile);
    if (!this.load()) this.reset();
  }

  // The model a run before this one left; false when there is none to read.
  load() {
    let kept;
    try {
      kept = JSON.parse(fs.readFileSync(this.stateFile, 'utf8'), fromJson);
    } catch {
      return false;
    }
    if (!kept || typeof kept !== 'object') return false;
    this.reset({ keepFiles: true });
    for (const name of Kept) if (name in kept) this[name] = kept[name];
    return true;
  }

  // Whole or not at all: a temporary file renamed over the last one.
  save() {
    const kept = Object.fromEntries(Kept.map((name) => [name, this[name]]));
    const temporary = `${this.stateFile}.${process.pid}.tmp`;
    fs.writeFileSync(temporary, JSON.stringify(kept, toJson));
    fs.renameSync(temporary, this.stateFile);
  }

  reset({ keepFiles = false } = {}) {
    this.documents = new Map();
    this.links = new Map();
    this.invitations = new Map();
    this.templates = new Map();
    this.signatures = new Map(); // userId -> Map
    this.recent = new Map(); // userId -> [{id, at}]
    this.mail = new Map(); // userId -> { enabled, mailBox, allowList }
    this.blobs = new Map(); // blobId -> { file, chunked }
    this.conflicts = [];
    this.commits = []; // { cmdId, annotId, at }: when each command changed the store
    this.paging = { pageSize: DefaultPageSize, tokens: null };
    this.apv = 1;
    if (keepFiles) return;
    for (const name of fs.readdirSync(this.blobDir)) fs.rmSync(path.join(this.blobDir, name), { force: true });
    fs.rmSync(this.stateFile, { force: true });
  }

  // ---- the model

  addBlob(bytes, { chunked = false } = {}) {
    const id = newId();
    const file = path.join(this.blobDir, id);
    fs.writeFileSync(file, bytes);
    this.blobs.set(id, { file, chunked });
    return { id, uri: `${this.issuer}/blobs/${id}` };
  }

  addDocument({ id = newId(), title = 'Document', ownerId, users = {}, pages = [], pdf = null, version = 1,
    versionHeader, downloadUri, tags = [] }) {
    const document = {
      id, title, ownerId, version, versionHeader, downloadUri, tags: [...tags],
      users: new Map(Object.entries({ ...users, ...(ownerId ? { [ownerId]: 'Owner' } : {}) })),
      pages: new Map(), bookmarks: new Map(), created: nowIso(), modified: nowIso(), apv: this.apv,
      blob: pdf ? this.addBlob(pdf).id : null, bulk: new Map(),
    };
    pages.forEach((page, index) => {
      const pageId = typeof page === 'string' ? page : page.id;
      document.pages.set(pageId, { id: pageId, number: index + 1, annotations: new Map(), applied: new Map(), calibration: null });
    });
    this.documents.set(id, document);
    return document;
  }

  document(id, user, least = 'Reader') {
    const document = this.documents.get(id);
    if (!document) throw new HttpError(404, { error: 'document not found' });
    const role = document.users.get(user.id);
    if (!role || rank(role) < rank(least)) throw new HttpError(403, { error: 'forbidden' });
    return { document, role };
  }

  page(document, pageId) {
    const page = document.pages.get(pageId);
    if (!page) throw new HttpError(404, { error: 'page not found' });
    return page;
  }

  userRecord(store, userId, role) {
    const user = store.user(userId);
    return { id: userId, role, firstName: user?.given_name ?? '', lastName: user?.family_name ?? '', email: user?.email ?? '', avatar: user?.picture ?? '' };
  }

  meta(store, document, userId) {
    return {
      id: document.id, title: document.title, ownerId: document.ownerId, role: document.users.get(userId),
      lastAccessedUtc: document.modified, lastModifiedUtc: document.modified, userLastModifiedUtc: document.modified,
      uploadDate: document.created, userCount: document.users.size, fileSize: document.blob ? fs.statSync(this.blobs.get(document.blob).file).size : 0,
      thumbnail: '', tags: document.tags, apv: document.apv,
    };
  }

  full(store, document) {
    const pages = {};
    for (const page of document.pages.values()) pages[page.id] = { id: page.id, pageNo: page.number, rasterBlob: '' };
    return {
      id: document.id, ownerId: document.ownerId, title: document.title, createDate: document.created,
      users: [...document.users].map(([id, role]) => this.userRecord(store, id, role)),
      pages, version: document.version, apv: document.apv, shareLinks: this.shareLinks(document.id),
    };
  }

  // The address of each role's link to the document, empty while it has none.
  shareLinks(documentId) {
    const of = (role) => {
      const linkId = [...this.links].find(([, l]) => l.documentId === documentId && l.role === role)?.[0];
      return linkId ? `${this.issuer}/share/${linkId}` : '';
    };
    return { reader: of('Reader'), collaborator: of('Collaborator') };
  }

  // What a test reads back: the stored document in plain JSON.
  snapshot(document) {
    return {
      id: document.id, title: document.title, ownerId: document.ownerId, version: document.version, tags: document.tags,
      users: Object.fromEntries(document.users),
      pages: [...document.pages.values()].map((p) => ({
        id: p.id, number: p.number, hash: pageHash(p.annotations), calibration: p.calibration,
        annotations: [...p.annotations.values()],
      })),
      bookmarks: [...document.bookmarks.values()],
      pdf: document.blob ? this.blobs.get(document.blob).file : null,
    };
  }

  // ---- annotation commands, in order, each against the stored revision

  applyCommands(document, page, commands, resources, user = null, correlationId = '') {
    const results = [];
    for (const command of commands ?? []) {
      const cmdId = String(command.id ?? '');
      const annotId = String(command.annotId ?? command.annotation?.annotationId ?? '');
      const result = (isSuccess, error = null) => ({ cmdId, annotId, isSuccess, error });
      // A resent command is answered as it was first and changes nothing; its
      // outcome goes over the hub again, as the first answer may never have arrived.
      // One sent again after a conflict claims another revision: a new attempt.
      const attempt = cmdId ? `${cmdId}@${command.currentRevision ?? ''}` : '';
      if (attempt && page.applied.has(attempt)) {
        const first = page.applied.get(attempt);
        results.push(first.outcome);
        if (first.outcome.isSuccess)
          this.hub?.annotationCommand(document, page, command, first.conflicted, user?.id, correlationId);
        continue;
      }
      const kind = command.commandType ?? command.type;
      const type = typeof kind === 'number' ? ['AddAnnot', 'DeleteAnnot', 'UpdateAnnot'][kind] : String(kind);
      const stored = page.annotations.get(annotId);
      let outcome;
      let conflicted = false;
      if (type === 'AddAnnot') {
        if (stored) outcome = result(false, 'AnnotId-Conflict');
        else {
          page.annotations.set(annotId, { ...(command.annotation ?? {}), id: annotId, annotationId: annotId, pageId: page.id, revision: 1 });
          outcome = result(true);
        }
      } else if (type === 'UpdateAnnot' || type === 'DeleteAnnot') {
        if (!stored) outcome = result(false, 'AnnotId-NotFound');
        else if (Number(command.currentRevision ?? stored.revision) !== stored.revision) {
          // Accepted, not applied: the client hears of it as a revision conflict.
          this.conflicts.push({ documentId: document.id, pageId: page.id, annotId, cmdId, currentRevision: command.currentRevision, storedRevision: stored.revision });
          conflicted = true;
          outcome = result(true);
        } else if (type === 'DeleteAnnot') {
          page.annotations.delete(annotId);
          outcome = result(true);
        } else {
          page.annotations.set(annotId, { ...(command.annotation ?? {}), id: annotId, annotationId: annotId, pageId: page.id, revision: stored.revision + 1 });
          outcome = result(true);
        }
      } else outcome = result(false, 'Command-Unknown');
      if (attempt) page.applied.set(attempt, { outcome, conflicted });
      if (outcome.isSuccess && !conflicted) this.commits.push({ cmdId, annotId, at: monotonicMs() });
      results.push(outcome);
      if (outcome.isSuccess)
        this.hub?.annotationCommand(document, page, command, conflicted, user?.id, correlationId);
    }
    for (const resource of resources ?? []) if (resource?.id) this.addBlob(Buffer.from(String(resource.data ?? ''), 'base64'));
    document.modified = nowIso();
    return results;
  }

  // ---- routes; answers true when it served the request

  async handle(server, request, response, url, user) {
    const json = (status, body, headers) => server.json(response, status, body, headers);
    const method = request.method;
    const parts = url.pathname.replace(/^\/api\/v1\//, '').split('/').map((p) => decodeURIComponent(p));
    const store = server.store;
    if (parts[0] === 'config' && parts.length === 1 && method === 'GET') return json(200, { apv: this.apv });
    if (parts[0] === 'users' && parts[1] === 'me') return this.usersMe(request, response, parts.slice(2), user, json);
    if (parts[0] !== 'documents') return false;
    const rest = parts.slice(1);

    // /documents
    if (rest.length === 0) {
      if (method === 'GET') return json(200, this.list(store, user, url.searchParams.get('continuationToken')));
      if (method === 'POST') return json(200, await this.upload(request, user));
      return false;
    }
    if (rest[0] === 'recent') {
      if (rest.length === 1 && method === 'GET') {
        const entries = (this.recent.get(user.id) ?? []).filter((e) => this.documents.get(e.id)?.users.has(user.id));
        return json(200, entries.map((e) => {
          const d = this.documents.get(e.id);
          return { id: d.id, title: d.title, owner: store.user(d.ownerId)?.email ?? '', lastAccessedUtc: e.at };
        }));
      }
      if (rest.length === 2 && method === 'PUT') {
        this.document(rest[1], user);
        const list = (this.recent.get(user.id) ?? []).filter((e) => e.id !== rest[1]);
        list.unshift({ id: rest[1], at: nowIso() });
        this.recent.set(user.id, list);
        return json(200, {});
      }
      return false;
    }
    if (rest[0] === 'templates') return this.templateRoutes(request, response, rest.slice(1), user, json);
    if (rest[0] === 'links' && rest.length === 2 && method === 'GET') {
      const link = this.links.get(rest[1]);
      if (!link || !this.documents.has(link.documentId)) return json(404, { error: 'link not found' });
      return this.grant(this.documents.get(link.documentId), user, link.role, 'linkId', json);
    }
    if (rest[0] === 'consumeinvitation' && rest.length === 2 && method === 'POST') {
      const invitation = this.invitations.get(rest[1]);
      if (!invitation || !this.documents.has(invitation.documentId)) return json(404, { error: 'invitation not found' });
      const answered = this.grant(this.documents.get(invitation.documentId), user, invitation.role, 'inviteId', json);
      if (response.statusCode === 200) {
        this.invitations.delete(rest[1]);
        this.save();
      }
      return answered;
    }
    return this.documentRoutes(server, request, response, rest, user, json, url);
  }

  grant(document, user, role, property, json) {
    if (document.users.has(user.id)) {
      // The document is named, so the client can open what it already holds.
      return json(409, { errors: [
        { errorCode: 'AlreadyHasAccess', errorMessage: 'The user already has access to this document', propertyName: property },
        { errorCode: 'DocumentId', errorMessage: 'The document', propertyName: 'documentId', customState: { documentId: document.id } },
      ] });
    }
    document.users.set(user.id, role);
    document.version += 1;
    this.hub?.document(document, { actionPerformed: 'Shared', actionUser: user.id, actionUsers: [user.id], role }, user.id);
    return json(200, { documentId: document.id });
  }

  list(store, user, token) {
    const mine = [...this.documents.values()].filter((d) => d.users.has(user.id));
    const { pageSize, tokens } = this.paging;
    let index = 0;
    if (token !== null && token !== undefined) {
      index = tokens ? tokens.indexOf(token) + 1 : Number.parseInt(String(token).replace(/^p\//, ''), 10);
      if (!Number.isInteger(index) || index <= 0) throw new HttpError(400, { error: 'bad continuation token' });
    }
    const pageCount = Math.max(1, Math.ceil(mine.length / pageSize));
    const documents = mine.slice(index * pageSize, (index + 1) * pageSize).map((d) => this.meta(store, d, user.id));
    let continuationToken = null;
    if (tokens) continuationToken = index < tokens.length ? tokens[index] : null;
    else if (index + 1 < pageCount) continuationToken = `p/${index + 1}`;
    return { documents, continuationToken };
  }

  async upload(request, user) {
    const parts = parseMultipart(await readRaw(request, UploadLimit), request.headers['content-type']);
    const file = parts.find((p) => p.name === 'file');
    const data = parts.find((p) => p.name === 'data');
    if (!file || !data) throw new HttpError(400, { error: 'file and data are required' });
    let metadata;
    try {
      metadata = JSON.parse(data.body.toString('utf8'));
    } catch {
      throw new HttpError(400, { error: 'data is not JSON' });
    }
    let pdf = file.body;
    if (/gzip/i.test(file.headers['content-encoding'] ?? '')) {
      try {
        pdf = zlib.gunzipSync(pdf);
      } catch {
        throw new HttpError(400, { error: 'file is not gzip' });
      }
    }
    if (pdf.subarray(0, 5).toString('latin1') !== '%PDF-') throw new HttpError(400, { error: 'file is not a PDF' });
    const id = String(metadata.id ?? '') || newId();
    if (this.documents.has(id)) throw new HttpError(409, { error: 'document exists' });
    const pages = [...(metadata.pages ?? [])].sort((a, b) => (a.number ?? 0) - (b.number ?? 0)).map((p) => String(p.id));
    const title = String(file.filename ?? 'Document').replace(/\.pdf$/i, '');
    const document = this.addDocument({ id, title, ownerId: user.id, pages, pdf });
    document.uploadContentType = file.headers['content-type'] ?? '';
    document.uploadContentEncoding = file.headers['content-encoding'] ?? '';
    document.uploadFileName = file.filename ?? '';
    // Stored, then processed: the service tells its owner of both.
    this.hub?.document(document, { actionPerformed: 'Upload', actionUser: user.id, success: true }, user.id);
    this.hub?.document(document, { actionPerformed: 'DocumentUploadProgress', actionUser: user.id, done: true,
      listModel: { id, title, role: 'Owner', lastModifiedUtc: document.modified } }, user.id);
    return { correlationId: String(request.headers['x-correlationid'] ?? ''), documentId: id };
  }

  async templateRoutes(request, response, rest, user, json) {
    const method = request.method;
    if (rest.length === 0 && method === 'GET')
      return json(200, [...this.templates.values()].filter((t) => t.userId === user.id).map(({ file, ...t }) => t));
    if (rest.length === 0 && method === 'POST') {
      const parts = parseMultipart(await readRaw(request, UploadLimit), request.headers['content-type']);
      const file = parts.find((p) => p.name === 'file');
      const data = parts.find((p) => p.name === 'data');
      if (!file || !data) return json(400, { error: 'file and data are required' });
      let metadata;
      try { metadata = JSON.parse(data.body.toString('utf8')); } catch { return json(400, { error: 'data is not JSON' }); }
      if (!metadata?.name) return json(400, { error: 'A template needs a name' });
      let pdf = file.body;
      if (/gzip/i.test(file.headers['content-encoding'] ?? '')) pdf = zlib.gunzipSync(pdf);
      const id = String(metadata.id ?? '') || newId();
      const blob = this.addBlob(pdf);
      this.templates.set(id, { id, name: String(metadata.name), pageSize: String(metadata.pageSize ?? ''), userId: user.id,
        blob: blob.uri, thumbnailBlob: '', createdDate: nowIso(), updatedDate: nowIso(), file: blob.id });
      return json(200, { id });
    }
    const template = this.templates.get(rest[0]);
    if (!template) return json(404, { error: 'template not found' });
    if (template.userId !== user.id) return json(403, { error: 'forbidden' });
    if (rest.length === 2 && rest[1] === 'uri' && method === 'GET') return json(200, { uri: this.blobs.has(template.file) ? `${this.issuer}/blobs/${template.file}` : '' });
    if (rest.length !== 1) return false;
    if (method === 'DELETE') { this.templates.delete(rest[0]); return json(200, {}); }
    if (method === 'PUT') {
      const body = await readJson(request);
      if (!body || typeof body.name !== 'string' || !body.name) return json(400, { error: 'name is required' });
      template.name = body.name;
      template.updatedDate = nowIso();
      return json(200, {});
    }
    return false;
  }

  async documentRoutes(server, request, response, rest, user, json, url) {
    const method = request.method;
    const store = server.store;
    const id = rest[0];
    const sub = rest.slice(1);
    if (sub.length === 0) {
      if (method === 'GET') return json(200, this.full(store, this.document(id, user).document));
      if (method === 'HEAD') {
        const { document } = this.document(id, user);
        const headers = { 'Content-Type': 'application/json' };
        if (document.versionHeader !== null) headers['x-document-version'] = String(document.versionHeader ?? document.version);
        response.writeHead(200, headers);
        response.end();
        return true;
      }
      if (method === 'DELETE') {
        const { document } = this.document(id, user, 'Owner');
        this.documents.delete(id);
        this.hub?.document(document, { actionPerformed: 'Delete', actionUser: user.id }, user.id);
        return json(200, {});
      }
      if (method === 'PATCH') {
        const { document } = this.document(id, user, 'Collaborator');
        const body = await readJson(request);
        if (!body || typeof body.title !== 'string' || !body.title.trim()) return json(400, { error: 'title is required' });
        document.title = body.title;
        document.version += 1;
        document.lastRenameCorrelationId = String(request.headers['x-correlationid'] ?? '');
        this.hub?.document(document, { actionPerformed: 'Changed', actionUser: user.id, title: document.title }, user.id);
        return json(200, {});
      }
      return false;
    }
    const [what, ...more] = sub;
    if (what === 'migrate' && more.length === 0 && method === 'POST') {
      const { document } = this.document(id, user, 'Owner');
      document.apv = this.apv;
      return json(200, {});
    }
    if (what === 'uri' && more.length === 0 && method === 'GET') {
      const { document } = this.document(id, user);
      if (document.downloadUri !== undefined) return json(200, { uri: document.downloadUri });
      if (!document.blob) return json(404, { error: 'no file' });
      return json(200, { uri: `${this.issuer}/blobs/${document.blob}` });
    }
    if (what === 'tags' && more.length === 0) {
      const { document } = this.document(id, user, 'Collaborator');
      if (method === 'GET') return json(200, { tags: document.tags });
      if (method === 'POST' || method === 'PUT') {
        const body = (await readJson(request)) ?? {};
        const add = Array.isArray(body.addTags) ? body.addTags.map(String) : [];
        const remove = new Set(Array.isArray(body.removeTags) ? body.removeTags.map(String) : []);
        document.tags = [...new Set([...document.tags.filter((t) => !remove.has(t)), ...add])];
        this.hub?.document(document, { actionPerformed: 'Tagged', actionUser: user.id, addTags: add, removeTags: [...remove] }, user.id);
        return json(200, { tags: document.tags });
      }
      return false;
    }
    if (what === 'annotation-statistics' && more.length === 0 && method === 'GET') {
      const { document } = this.document(id, user);
      return json(200, { pages: Object.fromEntries([...document.pages.values()].map((p) => [p.id, p.annotations.size])) });
    }
    if (what === 'upload-annotation-status' && more.length === 0 && method === 'GET') {
      const { document } = this.document(id, user);
      const done = document.bulk.get(String(request.headers['x-correlationid'] ?? '')) ?? null;
      return json(200, { done: !!done, pagesComplete: done ? done.pages : 0, pagesCount: document.pages.size });
    }
    if (what === 'links' && more.length >= 1) {
      const role = more[0];
      if (role !== 'Reader' && role !== 'Collaborator') return json(400, { error: 'links exist for readers and collaborators' });
      const { document } = this.document(id, user, 'Owner');
      if (method === 'POST' && more.length === 1) {
        let linkId = [...this.links].find(([, l]) => l.documentId === id && l.role === role)?.[0];
        if (!linkId) { linkId = newId(); this.links.set(linkId, { documentId: id, role }); }
        response.writeHead(201, { 'Content-Type': 'application/json', Location: `${this.issuer}/share/${linkId}` });
        response.end('{}');
        return true;
      }
      if (method === 'DELETE' && (more.length === 1 || (more.length === 2 && more[1] === ''))) {
        const removeUsers = url.searchParams.get('removeUsers');
        if (removeUsers !== 'True' && removeUsers !== 'False') return json(400, { error: 'removeUsers is True or False' });
        for (const [linkId, link] of this.links) {
          if (link.documentId !== id || link.role !== role) continue;
          this.links.delete(linkId);
          if (removeUsers !== 'True') continue;
          const before = document.users.size;
          for (const [userId, r] of document.users) if (r === role) document.users.delete(userId);
          if (document.users.size !== before) document.version += 1;
        }
        return json(200, {});
      }
      return false;
    }
    if (what === 'invites' && more.length === 0 && method === 'POST') {
      const { document } = this.document(id, user, 'Owner');
      const body = await readJson(request);
      const role = body?.inviteeRole;
      if (!body || typeof body.invitee !== 'string' || !body.invitee.includes('@') || (role !== 'Reader' && role !== 'Collaborator'))
        return json(400, { error: 'invitee and inviteeRole are required' });
      const inviteId = newId();
      this.invitations.set(inviteId, { documentId: document.id, role, invitee: body.invitee });
      return json(200, {});
    }
    if (what === 'users') {
      const { document } = this.document(id, user, 'Owner');
      if (more.length === 1 && more[0] === 'revoke' && method === 'POST') {
        const before = document.users.size;
        for (const userId of [...document.users.keys()]) if (userId !== document.ownerId) document.users.delete(userId);
        if (document.users.size !== before) document.version += 1;
        return json(200, {});
      }
      if (more.length === 1 && more[0] !== document.ownerId) {
        if (!document.users.has(more[0])) return json(404, { error: 'user not found' });
        if (method === 'DELETE') {
          document.users.delete(more[0]);
          document.version += 1;
          this.hub?.document(document, { actionPerformed: 'ShareRemoved', actionUser: user.id, actionUsers: [more[0]] }, user.id, [more[0]]);
          return json(200, {});
        }
        if (method === 'POST') {
          const body = await readJson(request);
          if (body?.role !== 'Reader' && body?.role !== 'Collaborator') return json(400, { error: 'role is Reader or Collaborator' });
          if (document.users.get(more[0]) !== body.role) document.version += 1;
          document.users.set(more[0], body.role);
          this.hub?.document(document, { actionPerformed: 'RoleChanged', actionUser: user.id, actionUsers: [more[0]], role: body.role }, user.id);
          return json(200, {});
        }
      }
      return false;
    }
    if (what === 'data') return this.dataRoutes(request, rest[0], more, user, json, url);
    return false;
  }

  async dataRoutes(request, id, rest, user, json, url) {
    const method = request.method;
    if (rest.length === 1 && rest[0] === 'bookmarks') {
      if (method === 'GET') return json(200, { bookmarks: [...this.document(id, user).document.bookmarks.values()] });
      if (method === 'POST') {
        const { document } = this.document(id, user, 'Collaborator');
        const commands = await readJson(request);
        if (!Array.isArray(commands)) return json(400, { error: 'a list of commands' });
        for (const command of commands) {
          const action = typeof command.bookmarkAction === 'number' ? ['Add', 'Delete', 'Update'][command.bookmarkAction] : command.bookmarkAction;
          const bookmarkId = String(command.id ?? command.bookmark?.id ?? '');
          if (action === 'Delete') document.bookmarks.delete(bookmarkId);
          else if (command.bookmark) document.bookmarks.set(bookmarkId, { ...command.bookmark, id: bookmarkId });
          this.hub?.bookmark(document, command, user.id);
        }
        return json(200, {});
      }
      return false;
    }
    if (rest.length === 1 && rest[0] === 'bulk-annotations' && method === 'POST') {
      const { document } = this.document(id, user, 'Collaborator');
      // Page id to that page's commands.
      const root = await readJson(request);
      if (!root || typeof root !== 'object' || Array.isArray(root)) return json(400, { error: 'pages of commands' });
      const results = [];
      for (const [pageId, commands] of Object.entries(root)) {
        const page = document.pages.get(pageId);
        if (!page) results.push(...(commands ?? []).map((c) => ({ cmdId: c.id, annotId: c.annotId, isSuccess: false, error: 'Page-NotFound' })));
        else results.push(...this.applyCommands(document, page, commands, [], user, String(request.headers['x-correlationid'] ?? '')));
      }
      document.bulk.set(String(request.headers['x-correlationid'] ?? ''), { pages: document.pages.size });
      return json(200, results);
    }
    const { document } = this.document(id, user, method === 'GET' ? 'Reader' : 'Collaborator');
    const page = this.page(document, rest[0]);
    const tail = rest.slice(1);
    if (tail.length === 1 && tail[0] === 'calibration') {
      if (method === 'GET') return json(200, { calibration: page.calibration });
      if (method === 'PUT') {
        page.calibration = await readJson(request);
        this.hub?.calibration(document, page, page.calibration?.calibration ?? page.calibration, user.id);
        return json(200, {});
      }
      if (method === 'DELETE') { page.calibration = null; this.hub?.calibration(document, page, null, user.id); return json(200, {}); }
      return false;
    }
    if (tail[0] !== 'annotations') return false;
    if (tail.length === 1 && method === 'GET')
      return json(200, { annotations: [...page.annotations.values()].map((a) => ({ id: a.id, annotationId: a.id, revision: a.revision })), clientHash: pageHash(page.annotations) });
    if (tail.length === 1 && method === 'POST') {
      const apv = url.searchParams.get('apv');
      if (apv === null || !/^-?\d+$/.test(apv)) return json(400, { error: 'apv is required' });
      const root = await readJson(request);
      return json(200, this.applyCommands(document, page, root?.commands, root?.resources, user, String(request.headers['x-correlationid'] ?? '')));
    }
    if (tail.length === 2 && tail[1] === 'fetch-batch' && method === 'POST') {
      const body = await readJson(request);
      const requested = body?.batchIds ?? body?.annotationIds;
      const ids = Array.isArray(requested) ? requested.map(String) : [];
      const annotations = ids.filter((a) => page.annotations.has(a)).map((a) => {
        const { revision, resources = {}, ...annotation } = page.annotations.get(a);
        return { annotation, type: annotation.type ?? 0, id: a, userId: user.id, pageId: page.id, documentId: document.id, revision, resources };
      });
      return json(200, { annotations });
    }
    if (tail.length === 2 && method === 'GET') return json(200, { isUpToDate: tail[1] === pageHash(page.annotations) });
    return false;
  }

  async usersMe(request, response, rest, user, json) {
    const method = request.method;
    if (rest.length === 1 && rest[0] === 'statistics' && method === 'GET') {
      const mine = [...this.documents.values()].filter((d) => d.users.has(user.id));
      return json(200, { totalDocuments: mine.length, ownedDocuments: mine.filter((d) => d.ownerId === user.id).length, id: user.id });
    }
    if (rest[0] === 'mail-upload' && rest.length === 2 && method === 'POST') {
      const state = this.mail.get(user.id) ?? { enabled: false, mailBox: '', allowList: [] };
      this.mail.set(user.id, state);
      switch (rest[1]) {
        case 'enable': state.enabled = true; state.mailBox ||= `${newId().slice(0, 12)}@upload.example.test`; return json(200, { mailBox: state.mailBox });
        case 'disable': state.enabled = false; state.allowList = []; return json(200, {});
        case 'regenerate': state.mailBox = `${newId().slice(0, 12)}@upload.example.test`; return json(200, { result: state.mailBox });
        case 'update-whitelist': {
          const body = await readJson(request);
          if (!body || !Array.isArray(body.toAdd) || !Array.isArray(body.toRemove)) return json(400, { error: 'toAdd and toRemove are required' });
          const remove = new Set(body.toRemove.map(String));
          state.allowList = [...new Set([...state.allowList.filter((e) => !remove.has(e)), ...body.toAdd.map(String)])];
          return json(200, {});
        }
        default: return false;
      }
    }
    if (rest[0] !== 'signatures') return false;
    const mine = this.signatures.get(user.id) ?? new Map();
    this.signatures.set(user.id, mine);
    if (rest.length === 1) {
      if (method === 'GET') return json(200, [...mine.values()]);
      if (method === 'POST') {
        const body = await readJson(request);
        if (!body || typeof body.id !== 'string' || !body.id) return json(400, { error: 'id is required' });
        if (mine.has(body.id)) return json(409, { error: 'signature exists' });
        mine.set(body.id, { ...body, createdDate: nowIso(), updatedDate: nowIso() });
        this.hub?.self(user.id, { actionPerformed: 'SignatureSaved', id: body.id });
        return json(200, {});
      }
      return false;
    }
    if (rest.length !== 2) return false;
    const signature = mine.get(rest[1]);
    if (!signature) return json(404, { error: 'signature not found' });
    if (method === 'GET') return json(200, signature);
    if (method === 'PUT') { for (const s of mine.values()) s.isFavorite = s.id === rest[1]; return json(200, {}); }
    if (method === 'DELETE') {
      mine.delete(rest[1]);
      this.hub?.self(user.id, { actionPerformed: 'SignatureDeleted', id: rest[1] });
      return json(200, {});
    }
    return false;
  }

  // The blob route: no credentials, the bytes with their length unless chunked.
  serveBlob(request, response, id) {
    const blob = this.blobs.get(id);
    if (!blob || (request.method !== 'GET' && request.method !== 'HEAD')) {
      response.writeHead(404, { 'Content-Type': 'application/json' });
      response.end('{"error":"not_found"}');
      return;
    }
    const size = fs.statSync(blob.file).size;
    const headers = { 'Content-Type': 'application/pdf', 'Cache-Control': 'no-store' };
    if (!blob.chunked) headers['Content-Length'] = size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') return response.end();
    fs.createReadStream(blob.file).pipe(response);
  }

  // ---- test controls: seed and read back

  async control(server, route, body, json) {
    const store = server.store;
    switch (route) {
      case 'POST /__test__/documents': {
        if (!body.ownerId || !store.user(body.ownerId)) return json(400, { error: 'ownerId names no user' });
        const pdf = body.pdfBase64 ? Buffer.from(body.pdfBase64, 'base64') : null;
        const document = this.addDocument({ ...body, pdf });
        for (const page of body.pages ?? []) {
          if (typeof page === 'string') continue;
          for (const annotation of page.annotations ?? [])
            document.pages.get(page.id).annotations.set(annotation.id, { ...annotation, annotationId: annotation.id, pageId: page.id, revision: annotation.revision ?? 1 });
        }
        return json(200, { id: document.id });
      }
      case 'POST /__test__/blobs': {
        const blob = this.addBlob(Buffer.from(String(body.base64 ?? ''), 'base64'), { chunked: !!body.chunked });
        return json(200, blob);
      }
      case 'POST /__test__/paging':
        this.paging = { pageSize: Number.isInteger(body.pageSize) && body.pageSize > 0 ? body.pageSize : this.paging.pageSize,
          tokens: Array.isArray(body.tokens) ? body.tokens : null };
        return json(200, this.paging);
      case 'POST /__test__/links': {
        const linkId = String(body.id ?? newId());
        this.links.set(linkId, { documentId: String(body.documentId), role: body.role === 'Collaborator' ? 'Collaborator' : 'Reader' });
        return json(200, { id: linkId });
      }
      case 'POST /__test__/templates': {
        const blob = this.addBlob(Buffer.from(String(body.pdfBase64 ?? ''), 'base64'));
        const id = String(body.id ?? newId());
        this.templates.set(id, { id, name: String(body.name ?? 'Template'), pageSize: String(body.pageSize ?? 'A4'), userId: String(body.userId),
          blob: blob.uri, thumbnailBlob: '', createdDate: nowIso(), updatedDate: nowIso(), file: blob.id });
        return json(200, { id });
      }
      case 'POST /__test__/signatures': {
        const mine = this.signatures.get(String(body.userId)) ?? new Map();
        this.signatures.set(String(body.userId), mine);
        mine.set(String(body.signature.id), body.signature);
        return json(200, {});
      }
      case 'GET /__test__/commits':
        return json(200, this.commits);
      case 'GET /__test__/state':
        return json(200, {
          documents: [...this.documents.values()].map((d) => ({ ...this.snapshot(d), upload: { contentType: d.uploadContentType ?? null, contentEncoding: d.uploadContentEncoding ?? null, fileName: d.uploadFileName ?? null }, renameCorrelationId: d.lastRenameCorrelationId ?? null })),
          links: Object.fromEntries(this.links), invitations: Object.fromEntries(this.invitations),
          templates: [...this.templates.values()], recent: Object.fromEntries(this.recent), mail: Object.fromEntries(this.mail),
          signatures: Object.fromEntries([...this.signatures].map(([u, m]) => [u, [...m.values()]])), conflicts: this.conflicts,
        });
      default: return null;
    }
  }
}
