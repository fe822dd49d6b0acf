// The reference cloud service: an OpenID Connect provider for one public
// native client (loopback redirects, PKCE S256 required) and the REST
// interface under /api/v1. Only ever bound to a loopback address.
import crypto from 'node:crypto';
import http from 'node:http';
import { Store } from './store.mjs';

export const ClientId = 'kestrova-desktop';
export const Audience = 'kestrovapdf';
const SupportedScopes = ['openid', 'profile', 'email', 'kestrovapdf', 'offline_access', 'analytics'];
const SessionCookie = 'kv_session';
const LoopbackHosts = new Set(['127.0.0.1', 'localhost', '::1']);

const b64url = (buffer) => Buffer.from(buffer).toString('base64url');
const random = (bytes = 32) => b64url(crypto.randomBytes(bytes));
const sha256 = (text) => crypto.createHash('sha256').update(text).digest();
const now = () => Math.floor(Date.now() / 1000);
const escapeHtml = (text) =>
  String(text ?? '').replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]);

export function isLoopbackHost(host) {
  return LoopbackHosts.has(String(host).replace(/^\[|\]$/g, ''));
}

// A redirect address of the native client: plain http to 127.0.0.1 on any
// port, no fragment.
function isAllowedRedirect(uri) {
  try {
    const url = new URL(uri);
    return url.protocol === 'http:' && url.hostname === '127.0.0.1' && !url.hash;
  } catch {
    return false;
  }
}

function parseCookies(header) {
  const cookies = {};
  for (const part of String(header ?? '').split(';')) {
    const index = part.indexOf('=');
    if (index > 0) cookies[part.slice(0, index).trim()] = part.slice(index + 1).trim();
  }
  return cookies;
}

async function readBody(request, limit = 1 << 20) {
  const chunks = [];
  let size = 0;
  for await (const chunk of request) {
    size += chunk.length;
    if (size > limit) throw Object.assign(new Error('body too large'), { status: 413 });
    chunks.push(chunk);
  }
  return Buffer.concat(chunks).toString('utf8');
}

function parseForm(text) {
  return Object.fromEntries(new URLSearchParams(text));
}

export class CloudServer {
  constructor({ dataDir, testControls = false }) {
    this.store = new Store(dataDir);
    this.testControls = testControls;
    this.issuer = '';
    this.interactions = new Map();
    this.codes = new Map();
    this.faults = [];
    this.log = [];
    this.acrValues = [];
    this.accessTokenSeconds = 3600;
    this.refreshTokenSeconds = 30 * 24 * 3600;
    this.revokedAccessTokens = new Set();
    // Access tokens of an earlier generation are refused; their grants live on.
    this.accessGeneration = 0;
    if (!this.store.state.keys) {
      const { privateKey } = crypto.generateKeyPairSync('rsa', { modulusLength: 2048 });
      this.store.state.keys = { kid: random(8), jwk: privateKey.export({ format: 'jwk' }) };
      this.store.save();
    }
    this.privateKey = crypto.createPrivateKey({ key: this.store.state.keys.jwk, format: 'jwk' });
    this.publicJwk = crypto.createPublicKey(this.privateKey).export({ format: 'jwk' });
  }

  listen(host, port) {
    if (!isLoopbackHost(host)) throw new Error(`refusing to listen on ${host}: only loopback hosts are allowed`);
    this.server = http.createServer((request, response) => {
      this.handle(request, response).catch((error) => {
        if (!response.headersSent) this.json(response, error.status ?? 500, { error: 'server_error' });
        else response.destroy();
      });
    });
    return new Promise((resolve, reject) => {
      this.server.once('error', reject);
      this.server.listen(port, host, () => {
        const address = this.server.address();
        const shown = address.family === 'IPv6' ? `[${address.address}]` : address.address;
        this.issuer = `http://${shown}:${address.port}`;
        resolve({ url: this.issuer, host: address.address, port: address.port, issuer: this.issuer, clientId: ClientId });
      });
    });
  }

  close() {
    return new Promise((resolve) => {
      if (!this.server) return resolve();
      this.server.closeAllConnections?.();
      this.server.close(() => resolve());
    });
  }

  // ---- plumbing

  json(response, status, body, headers = {}) {
    const text = JSON.stringify(body);
    response.writeHead(status, { 'Content-Type': 'application/json', 'Cache-Control': 'no-store', ...headers });
    response.end(text);
  }

  html(response, status, body, headers = {}) {
    response.writeHead(status, { 'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-store', ...headers });
    response.end(`<!DOCTYPE html><html><head><meta charset="utf-8"><title>Kestrova</title></head><body>${body}</body></html>`);
  }

  redirect(response, location, headers = {}) {
    response.writeHead(302, { Location: location, 'Cache-Control': 'no-store', ...headers });
    response.end();
  }

  // What the log keeps of a request: never a token, a code, a verifier or a password.
  record(request, url, status) {
    const authorization = request.headers.authorization;
    this.log.push({
      method: request.method,
      path: url.pathname,
      status,
      authorization: authorization ? authorization.split(' ')[0] : null,
      correlationId: request.headers['x-correlationid'] ?? null,
      appName: request.headers['x-appname'] ?? null,
      appVersion: request.headers['x-appversion'] ?? null,
      accept: request.headers.accept ?? null,
    });
  }

  takeFault(method, path) {
    const fault = this.faults.find((f) => (!f.method || f.method === method) && f.path === path);
    if (!fault) return null;
    if (fault.statuses && fault.statuses.length) {
      const status = fault.statuses.shift();
      if (!fault.statuses.length && !fault.delayMs && !fault.drop && !fault.stallAfterBytes && !fault.redirect)
        this.faults.splice(this.faults.indexOf(fault), 1);
      return { ...fault, status };
    }
    if (fault.times !== undefined && --fault.times <= 0) this.faults.splice(this.faults.indexOf(fault), 1);
    return fault.statuses ? null : fault;
  }

  async handle(request, response) {
    const url = new URL(request.url, 'http://127.0.0.1');
    response.on('finish', () => this.record(request, url, response.statusCode));
    const fault = url.pathname.startsWith('/__test__/') ? null : this.takeFault(request.method, url.pathname);
    if (fault) {
      if (fault.delayMs) await new Promise((resolve) => setTimeout(resolve, fault.delayMs));
      if (fault.drop) return request.socket.destroy();
      if (fault.redirect) return this.redirect(response, fault.redirect);
      if (fault.stallAfterBytes) {
        response.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': fault.stallAfterBytes * 2 });
        response.write(Buffer.alloc(fault.stallAfterBytes, 0x61));
        return; // never finished: the client gives up
      }
      if (fault.status) return this.json(response, fault.status, { error: 'fault', status: fault.status });
    }
    const route = `${request.method} ${url.pathname}`;
    switch (route) {
      case 'GET /.well-known/openid-configuration': return this.discovery(response);
      case 'GET /jwks': return this.json(response, 200, { keys: [{ ...this.publicJwk, kid: this.store.state.keys.kid, alg: 'RS256', use: 'sig' }] });
      case 'GET /authorize': return this.authorize(request, response, url);
      case 'POST /token': return this.token(request, response);
      case 'GET /userinfo': return this.userinfo(request, response);
      case 'GET /session/end': return this.endSession(request, response, url);
      case 'GET /api/v1/users/me': return this.usersMe(request, response);
      default: break;
    }
    const interaction = url.pathname.match(/^\/interaction\/([A-Za-z0-9_-]+)\/(login|register|abort)$/);
    if (interaction && request.method === 'POST') return this.interact(request, response, interaction[1], interaction[2]);
    if (this.testControls && url.pathname.startsWith('/__test__/')) return this.control(request, response, url);
    return this.json(response, 404, { error: 'not_found' });
  }

  discovery(response) {
    const i = this.issuer;
    this.json(response, 200, {
      issuer: i,
      authorization_endpoint: `${i}/authorize`,
      token_endpoint: `${i}/token`,
      userinfo_endpoint: `${i}/userinfo`,
      end_session_endpoint: `${i}/session/end`,
      jwks_uri: `${i}/jwks`,
      response_types_supported: ['code'],
      grant_types_supported: ['authorization_code', 'refresh_token'],
      code_challenge_methods_supported: ['S256'],
      scopes_supported: SupportedScopes,
      subject_types_supported: ['public'],
      id_token_signing_alg_values_supported: ['RS256'],
      token_endpoint_auth_methods_supported: ['none'],
      claims_supported: ['sub', 'given_name', 'family_name', 'picture', 'email', 'industry', 'company', 'aid'],
    });
  }

  // ---- tokens

  sign(payload) {
    const header = b64url(JSON.stringify({ alg: 'RS256', typ: 'JWT', kid: this.store.state.keys.kid }));
    const body = b64url(JSON.stringify(payload));
    const signature = crypto.sign('sha256', Buffer.from(`${header}.${body}`), this.privateKey);
    return `${header}.${body}.${b64url(signature)}`;
  }

  verify(token) {
    const parts = String(token ?? '').split('.');
    if (parts.length !== 3) return null;
    const ok = crypto.verify('sha256', Buffer.from(`${parts[0]}.${parts[1]}`), this.privateKey, Buffer.from(parts[2], 'base64url'));
    if (!ok) return null;
    const payload = JSON.parse(Buffer.from(parts[1], 'base64url').toString('utf8'));
    return payload;
  }

  profileClaims(user) {
    return {
      given_name: user.given_name ?? '',
      family_name: user.family_name ?? '',
      picture: user.picture ?? '',
      email: user.email,
      industry: user.industry ?? '',
      company: user.company ?? '',
    };
  }

  issueTokens(grantId, nonce) {
    const grant = this.store.state.grants[grantId];
    const user = this.store.state.users[grant.userId];
    const issuedAt = now();
    const accessToken = this.sign({
      iss: this.issuer, sub: user.id, aud: Audience, client_id: grant.clientId, scope: grant.scope,
      aid: user.aid, gid: grantId, gen: this.accessGeneration, iat: issuedAt, exp: issuedAt + this.accessTokenSeconds, jti: random(12),
    });
    const idToken = this.sign({
      iss: this.issuer, sub: user.id, aud: grant.clientId, iat: issuedAt, exp: issuedAt + 3600,
      ...(nonce ? { nonce } : {}), ...this.profileClaims(user),
    });
    const body = { access_token: accessToken, token_type: 'Bearer', expires_in: this.accessTokenSeconds, id_token: idToken, scope: grant.scope };
    if (grant.scope.split(' ').includes('offline_access')) {
      const refreshToken = random();
      this.store.state.refreshTokens[b64url(sha256(refreshToken))] = { grantId, used: false, exp: issuedAt + this.refreshTokenSeconds };
      body.refresh_token = refreshToken;
    }
    this.store.save();
    return body;
  }

  bearerUser(request) {
    const match = String(request.headers.authorization ?? '').match(/^Bearer ([A-Za-z0-9_.-]+)$/);
    if (!match) return null;
    const payload = this.verify(match[1]);
    if (!payload || payload.iss !== this.issuer || payload.aud !== Audience || payload.exp <= now()) return null;
    if (this.revokedAccessTokens.has(payload.jti) || (payload.gen ?? 0) < this.accessGeneration) return null;
    const grant = this.store.state.grants[payload.gid];
    if (!grant || grant.revoked) return null;
    return this.store.state.users[payload.sub] ?? null;
  }

  revokeGrant(grantId) {
    const grant = this.store.state.grants[grantId];
    if (grant) grant.revoked = true;
  }

  // ---- the browser's part

  authorize(request, response, url) {
    const p = Object.fromEntries(url.searchParams);
    // Never send a browser to an address the client did not register.
    if (p.client_id !== ClientId || !isAllowedRedirect(p.redirect_uri))
      return this.html(response, 400, '<h1>Invalid request</h1><p>Unknown client or redirect address.</p>');
    const fail = (error, description) => {
      const target = new URL(p.redirect_uri);
      target.searchParams.set('error', error);
      if (description) target.searchParams.set('error_description', description);
      if (p.state) target.searchParams.set('state', p.state);
      return this.redirect(response, target.toString());
    };
    if (p.response_type !== 'code') return fail('unsupported_response_type');
    if (!p.code_challenge || p.code_challenge_method !== 'S256') return fail('invalid_request', 'PKCE S256 is required');
    const scopes = String(p.scope ?? '').split(' ').filter(Boolean);
    if (!scopes.includes('openid') || scopes.some((s) => !SupportedScopes.includes(s))) return fail('invalid_scope');
    this.acrValues.push(p.acr_values ?? '');
    const id = random(16);
    this.interactions.set(id, { params: { ...p, scope: scopes.join(' ') }, created: now() });
    const sessionId = parseCookies(request.headers.cookie)[SessionCookie];
    const session = sessionId && this.store.state.sessions[sessionId];
    const register = String(p.acr_values ?? '').split(' ').includes('register:register');
    if (session && !register && p.prompt !== 'login') return this.complete(response, id, session.userId, null);
    return this.html(response, 200, register ? this.registerPage(id) : this.loginPage(id));
  }

  loginPage(id, message = '') {
    return `<h1>Sign in</h1>${message ? `<p class="error">${escapeHtml(message)}</p>` : ''}
<form method="post" action="/interaction/${id}/login">
<input name="email" type="email"><input name="password" type="password">
<button type="submit">Sign in</button></form>
<form method="post" action="/interaction/${id}/abort"><button type="submit">Cancel</button></form>`;
  }

  registerPage(id, message = '') {
    return `<h1>Create account</h1>${message ? `<p class="error">${escapeHtml(message)}</p>` : ''}
<form method="post" action="/interaction/${id}/register">
<input name="email" type="email"><input name="password" type="password">
<input name="given_name"><input name="family_name">
<button type="submit">Create account</button></form>
<form method="post" action="/interaction/${id}/abort"><button type="submit">Cancel</button></form>`;
  }

  async interact(request, response, id, action) {
    const interaction = this.interactions.get(id);
    if (!interaction) return this.html(response, 400, '<h1>This sign-in has expired</h1>');
    const form = parseForm(await readBody(request));
    if (action === 'abort') {
      this.interactions.delete(id);
      const target = new URL(interaction.params.redirect_uri);
      target.searchParams.set('error', 'access_denied');
      target.searchParams.set('error_description', 'The user refused the sign-in');
      if (interaction.params.state) target.searchParams.set('state', interaction.params.state);
      return this.redirect(response, target.toString());
    }
    const users = Object.values(this.store.state.users);
    const email = String(form.email ?? '').trim().toLowerCase();
    if (action === 'register') {
      if (!email || !form.password) return this.html(response, 200, this.registerPage(id, 'Enter an e-mail address and a password.'));
      if (users.some((u) => u.email === email)) return this.html(response, 200, this.registerPage(id, 'That e-mail address is taken.'));
      const user = this.addUser({ email, password: form.password, given_name: form.given_name, family_name: form.family_name });
      return this.complete(response, id, user.id, true);
    }
    const user = users.find((u) => u.email === email);
    if (!user || !this.passwordMatches(user, String(form.password ?? '')))
      return this.html(response, 200, this.loginPage(id, 'The e-mail address or the password is wrong.'));
    return this.complete(response, id, user.id, true);
  }

  complete(response, id, userId, newSession) {
    const { params } = this.interactions.get(id);
    this.interactions.delete(id);
    const headers = {};
    if (newSession) {
      const sessionId = random();
      this.store.state.sessions[sessionId] = { userId };
      this.store.save();
      headers['Set-Cookie'] = `${SessionCookie}=${sessionId}; Path=/; HttpOnly; SameSite=Lax`;
    }
    const grantId = random(12);
    this.store.state.grants[grantId] = { userId, clientId: params.client_id, scope: params.scope, acr: params.acr_values ?? '', revoked: false };
    this.store.save();
    const code = random();
    this.codes.set(code, {
      grantId, redirectUri: params.redirect_uri, challenge: params.code_challenge, nonce: params.nonce, expires: now() + 60,
    });
    const target = new URL(params.redirect_uri);
    target.searchParams.set('code', code);
    if (params.state) target.searchParams.set('state', params.state);
    return this.redirect(response, target.toString(), headers);
  }

  async token(request, response) {
    const form = parseForm(await readBody(request));
    const refuse = (error, status = 400) => this.json(response, status, { error });
    if (form.client_id !== ClientId) return refuse('invalid_client', 401);
    if (form.grant_type === 'authorization_code') {
      const entry = this.codes.get(form.code);
      this.codes.delete(form.code);
      if (!entry || entry.expires < now() || entry.redirectUri !== form.redirect_uri) return refuse('invalid_grant');
      if (!form.code_verifier || b64url(sha256(form.code_verifier)) !== entry.challenge) return refuse('invalid_grant');
      if (this.store.state.grants[entry.grantId]?.revoked !== false) return refuse('invalid_grant');
      return this.json(response, 200, this.issueTokens(entry.grantId, entry.nonce));
    }
    if (form.grant_type === 'refresh_token') {
      const key = b64url(sha256(String(form.refresh_token ?? '')));
      const entry = this.store.state.refreshTokens[key];
      if (!entry) return refuse('invalid_grant');
      const grant = this.store.state.grants[entry.grantId];
      if (entry.used) {
        // A rotated token spent again: someone else holds the family, end it.
        this.revokeGrant(entry.grantId);
        this.store.save();
        return refuse('invalid_grant');
      }
      if (!grant || grant.revoked || entry.exp <= now()) return refuse('invalid_grant');
      entry.used = true;
      return this.json(response, 200, this.issueTokens(entry.grantId, null));
    }
    return refuse('unsupported_grant_type');
  }

  userinfo(request, response) {
    const user = this.bearerUser(request);
    if (!user) return this.json(response, 401, { error: 'invalid_token' }, { 'WWW-Authenticate': 'Bearer error="invalid_token"' });
    return this.json(response, 200, { sub: user.id, ...this.profileClaims(user) });
  }

  // Ends the grants of the hinted user for this client. Called back-channel
  // it cannot reach the browser's cookie, whose provider session stays.
  endSession(request, response, url) {
    const hint = this.verify(url.searchParams.get('id_token_hint'));
    if (hint && hint.iss === this.issuer) {
      for (const grant of Object.values(this.store.state.grants))
        if (grant.userId === hint.sub && grant.clientId === hint.aud) grant.revoked = true;
    }
    const sessionId = parseCookies(request.headers.cookie)[SessionCookie];
    const headers = {};
    if (sessionId && this.store.state.sessions[sessionId]) {
      delete this.store.state.sessions[sessionId];
      headers['Set-Cookie'] = `${SessionCookie}=; Path=/; Max-Age=0`;
    }
    this.store.save();
    const after = url.searchParams.get('post_logout_redirect_uri');
    if (after && isAllowedRedirect(after)) return this.redirect(response, after, headers);
    return this.html(response, 200, '<h1>Signed out</h1>', headers);
  }

  usersMe(request, response) {
    const user = this.bearerUser(request);
    if (!user) return this.json(response, 401, { error: 'invalid_token' }, { 'WWW-Authenticate': 'Bearer' });
    const { password, salt, ...visible } = user;
    return this.json(response, 200, visible);
  }

  // ---- users

  passwordMatches(user, password) {
    const hash = crypto.scryptSync(password, Buffer.from(user.salt, 'base64url'), 32);
    return crypto.timingSafeEqual(hash, Buffer.from(user.password, 'base64url'));
  }

  addUser({ email, password, given_name = '', family_name = '', company = '', industry = '', picture = '' }) {
    const id = crypto.randomUUID();
    const salt = crypto.randomBytes(16);
    const user = {
      id, email: String(email).trim().toLowerCase(), given_name, family_name, company, industry, picture,
      aid: `aid-${random(6)}`, salt: b64url(salt), password: b64url(crypto.scryptSync(String(password), salt, 32)),
    };
    this.store.state.users[id] = user;
    this.store.save();
    return user;
  }

  // ---- test controls

  async control(request, response, url) {
    const body = request.method === 'POST' ? JSON.parse((await readBody(request)) || '{}') : {};
    const route = `${request.method} ${url.pathname}`;
    switch (route) {
      case 'POST /__test__/users': {
        const user = this.addUser(body);
        const { password, salt, ...visible } = user;
        return this.json(response, 200, visible);
      }
      case 'POST /__test__/faults':
        this.faults.push({ ...body, statuses: body.statuses ? [...body.statuses] : undefined });
        return this.json(response, 200, { faults: this.faults.length });
      case 'POST /__test__/lifetimes':
        if (body.accessTokenSeconds !== undefined) this.accessTokenSeconds = body.accessTokenSeconds;
        if (body.refreshTokenSeconds !== undefined) this.refreshTokenSeconds = body.refreshTokenSeconds;
        return this.json(response, 200, { accessTokenSeconds: this.accessTokenSeconds, refreshTokenSeconds: this.refreshTokenSeconds });
      case 'POST /__test__/revoke': {
        if (body.accessTokensOnly) {
          this.accessGeneration += 1;
          return this.json(response, 200, {});
        }
        for (const grant of Object.values(this.store.state.grants))
          if (!body.userId || grant.userId === body.userId) grant.revoked = true;
        this.store.save();
        return this.json(response, 200, {});
      }
      case 'GET /__test__/log': return this.json(response, 200, this.log.filter((e) => !e.path.startsWith('/__test__/')));
      case 'GET /__test__/acr': return this.json(response, 200, this.acrValues);
      case 'GET /__test__/grants':
        return this.json(response, 200, Object.values(this.store.state.grants).map(({ userId, acr, revoked }) => ({ userId, acr, revoked })));
      case 'POST /__test__/reset':
        this.faults = []; this.log = []; this.acrValues = []; this.codes.clear(); this.interactions.clear();
        this.accessTokenSeconds = 3600; this.refreshTokenSeconds = 30 * 24 * 3600;
        this.store.reset();
        return this.json(response, 200, {});
      default: return this.json(response, 404, { error: 'not_found' });
    }
  }
}
