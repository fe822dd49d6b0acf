// The reference cloud service: an OpenID Connect provider for one public
// native client (loopback redirects, PKCE S256 required) and the REST
// interface under /api/v1. Only ever bound to a loopback address.
import crypto from 'node:crypto';
import http from 'node:http';
import Provider, { interactionPolicy } from 'oidc-provider';
import { Hubs } from './hubs.mjs';
import { HttpError, Rest } from './rest.mjs';
import { Store } from './store.mjs';
import { RequestWatch } from './watch.mjs';

export const ClientId = 'kestrova-desktop';
export const Audience = 'kestrovapdf';
// The REST interface as a resource of the provider: access tokens name it by its audience.
const ApiResource = 'urn:kestrova:api';
// What the access token for the REST interface may carry.
const ResourceScopes = 'kestrovapdf analytics';
const LoopbackHosts = new Set(['127.0.0.1', 'localhost', '::1']);
const DefaultAccessTokenSeconds = 3600;
const DefaultRefreshTokenSeconds = 30 * 24 * 3600;
const BodyLimit = 1 << 20;

const now = () => Math.floor(Date.now() / 1000);
const escapeHtml = (text) =>
  String(text ?? '').replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]);
const words = (text) => String(text ?? '').split(' ').filter(Boolean);

export function isLoopbackHost(host) {
  return LoopbackHosts.has(String(host).replace(/^\[|\]$/g, ''));
}

async function readBody(request, limit = BodyLimit) {
  const chunks = [];
  let size = 0;
  for await (const chunk of request) {
    size += chunk.length;
    if (size > limit) throw Object.assign(new Error('body too large'), { status: 413 });
    chunks.push(chunk);
  }
  return Buffer.concat(chunks).toString('utf8');
}

const parseForm = (text) => Object.fromEntries(new URLSearchParams(text));

function parseJson(text) {
  try {
    const value = JSON.parse(text || '{}');
    return value && typeof value === 'object' && !Array.isArray(value) ? value : null;
  } catch {
    return null;
  }
}

const visibleUser = ({ password, salt, ...visible }) => visible;

// The sign-in page comes back for a registration even over a live session.
function signInPolicy() {
  const policy = interactionPolicy.base();
  policy.get('login').checks.add(new interactionPolicy.Check('register_requested', 'A new account was asked for', (ctx) => {
    const { oidc } = ctx;
    if (words(oidc.params.acr_values).includes('register:register') && !oidc.result?.login)
      return interactionPolicy.Check.REQUEST_PROMPT;
    return interactionPolicy.Check.NO_NEED_TO_PROMPT;
  }));
  // The one client is the desktop app of this service: a live session signs it in again without a page.
  policy.get('consent').checks.remove('native_client_prompt');
  return policy;
}

export class CloudServer {
  constructor({ dataDir, testControls = false }) {
    this.store = new Store(dataDir);
    this.dataDir = dataDir;
    this.testControls = testControls;
    this.issuer = '';
    this.faults = [];
    this.log = [];
    this.acrValues = [];
    this.watch = new RequestWatch();
    this.hubs = new Hubs(this);
    this.accessTokenSeconds = DefaultAccessTokenSeconds;
    this.refreshTokenSeconds = DefaultRefreshTokenSeconds;
    // Access tokens of an earlier generation are refused; their grants live on.
    this.accessGeneration = 0;
    this.signingKey = this.store.secret('signing-key', () => {
      const { privateKey } = crypto.generateKeyPairSync('rsa', { modulusLength: 2048 });
      return { ...privateKey.export({ format: 'jwk' }), kid: crypto.randomBytes(8).toString('base64url'), alg: 'RS256', use: 'sig' };
    });
    this.cookieKeys = this.store.secret('cookie-keys', () => [crypto.randomBytes(32).toString('base64url')]);
    this.publicKey = crypto.createPublicKey({ key: this.signingKey, format: 'jwk' });
  }

  listen(host, port) {
    if (!isLoopbackHost(host)) throw new Error(`refusing to listen on ${host}: only loopback hosts are allowed`);
    this.server = http.createServer((request, response) => {
      this.handle(request, response).catch((error) => {
        if (!response.headersSent) this.json(response, error.status ?? 500, { error: 'server_error' });
        else response.destroy();
      });
    });
    this.server.on('upgrade', (request, socket, head) => {
      const url = new URL(request.url, 'http://127.0.0.1');
      const fault = this.takeFault('GET', url.pathname);
      if (fault?.drop || fault?.status) {
        this.recordHub({ method: 'GET', path: url.pathname, status: fault.status ?? 0, authorization: null });
        return socket.destroy();
      }
      return this.hubs.upgrade(request, socket, head);
    });
    return new Promise((resolve, reject) => {
      this.server.once('error', reject);
      this.server.listen(port, host, () => {
        const address = this.server.address();
        const shown = address.family === 'IPv6' ? `[${address.address}]` : address.address;
        this.issuer = `http://${shown}:${address.port}`;
        this.rest = new Rest({ dataDir: this.dataDir, issuer: this.issuer });
        this.rest.hub = this.hubs;
        this.provider = this.makeProvider();
        this.providerCallback = this.provider.callback();
        resolve({ url: this.issuer, host: address.address, port: address.port, issuer: this.issuer, clientId: ClientId });
      });
    });
  }

  close() {
    this.hubs.reset();
    return new Promise((resolve) => {
      if (!this.server) {
        this.store.close();
        return resolve();
      }
      this.server.closeAllConnections?.();
      this.server.close(() => {
        this.store.close();
        resolve();
      });
    });
  }

  makeProvider() {
    const server = this;
    const store = this.store;
    const provider = new Provider(this.issuer, {
      adapter: store.providerAdapter(),
      clients: [{
        client_id: ClientId,
        application_type: 'native',
        token_endpoint_auth_method: 'none',
        grant_types: ['authorization_code', 'refresh_token'],
        response_types: ['code'],
        // Any port of the loopback address: the desktop picks a free one.
        redirect_uris: ['http://127.0.0.1/callback'],
        post_logout_redirect_uris: ['http://127.0.0.1/callback'],
      }],
      jwks: { keys: [this.signingKey] },
      cookies: { keys: this.cookieKeys },
      pkce: { required: () => true },
      routes: {
        authorization: '/authorize',
        token: '/token',
        jwks: '/jwks',
        end_session: '/session/end',
      },
      scopes: ['openid', 'offline_access', 'profile', 'email'],
      claims: {
        openid: ['sub'],
        profile: ['given_name', 'family_name', 'picture', 'industry', 'company'],
        email: ['email'],
      },
      // The desktop reads the profile from the id token as well as from the user info.
      conformIdTokenClaims: false,
      discovery: {
        userinfo_endpoint: `${this.issuer}/userinfo`,
        scopes_supported: ['openid', 'offline_access', 'profile', 'email', ...words(ResourceScopes)],
        claims_supported: ['sub', 'given_name', 'family_name', 'picture', 'email', 'industry', 'company', 'aid'],
      },
      features: {
        devInteractions: { enabled: false },
        // The user info is served below: the access token is the REST interface's.
        userinfo: { enabled: false },
        rpInitiatedLogout: {
          enabled: true,
          logoutSource: (ctx, form) => {
            ctx.body = `<!DOCTYPE html><html><head><meta charset="utf-8"><title>Kestrova</title></head><body>
<h1>Sign out</h1>${form}<button type="submit" form="op.logoutForm" name="logout" value="yes">Sign out</button></body></html>`;
          },
          postLogoutSuccessSource: (ctx) => {
            ctx.body = '<!DOCTYPE html><html><head><meta charset="utf-8"><title>Kestrova</title></head><body><h1>Signed out</h1></body></html>';
          },
        },
        resourceIndicators: {
          enabled: true,
          defaultResource: () => ApiResource,
          useGrantedResource: () => true,
          getResourceServerInfo: (ctx, resource) => {
            if (resource !== ApiResource) throw new Provider.errors.InvalidTarget();
            return {
              scope: ResourceScopes,
              audience: Audience,
              accessTokenFormat: 'jwt',
              accessTokenTTL: server.accessTokenSeconds,
              jwt: { sign: { alg: 'RS256' } },
            };
          },
        },
      },
      interactions: {
        url: (ctx, interaction) => `/interaction/${interaction.uid}`,
        policy: signInPolicy(),
      },
      findAccount: (ctx, id) => {
        const user = store.user(id);
        if (!user) return undefined;
        return { accountId: user.id, claims: () => ({ sub: user.id, ...server.profileClaims(user) }) };
      },
      // The one client is the service's own: what it asks for is granted without a consent page.
      loadExistingGrant: async (ctx) => {
        const { oidc } = ctx;
        const accountId = oidc.session.accountId;
        const grantId = oidc.result?.consent?.grantId ?? oidc.session.grantIdFor(oidc.client.clientId);
        let grant = grantId ? await oidc.provider.Grant.find(grantId) : undefined;
        if (!grant || grant.accountId !== accountId) grant = new oidc.provider.Grant({ clientId: oidc.client.clientId, accountId });
        grant.addOIDCScope(words(oidc.params.scope).filter((s) => s !== 'offline_access').join(' '));
        grant.addResourceScope(ApiResource, ResourceScopes);
        await grant.save();
        store.noteGrant(grant.jti, accountId, oidc.params.acr_values ?? '');
        return grant;
      },
      // The provider keeps offline_access only with a consent prompt, which this
      // client never sees; it always asks for it, so every code brings a refresh token.
      issueRefreshToken: (ctx, client) => client.grantTypeAllowed('refresh_token'),
      expiresWithSession: () => false,
      rotateRefreshToken: true,
      extraTokenClaims: (ctx, token) => {
        if (token.kind !== 'AccessToken') return undefined;
        const user = store.user(token.accountId);
        return { aid: user?.aid ?? '', gid: token.grantId, gen: server.accessGeneration };
      },
      ttl: {
        AccessToken: () => server.accessTokenSeconds,
        AuthorizationCode: 60,
        IdToken: 3600,
        Interaction: 3600,
        Session: DefaultRefreshTokenSeconds,
        Grant: () => Math.max(server.refreshTokenSeconds, DefaultRefreshTokenSeconds),
        RefreshToken: () => server.refreshTokenSeconds,
      },
      renderError: (ctx, out) => {
        ctx.type = 'html';
        ctx.body = `<!DOCTYPE html><html><head><meta charset="utf-8"><title>Kestrova</title></head><body>
<h1>${escapeHtml(out.error)}</h1><p>${escapeHtml(out.error_description)}</p></body></html>`;
      },
    });
    return provider;
  }

  // ---- plumbing

  // True, as a route that served its request answers.
  json(response, status, body, headers = {}) {
    response.writeHead(status, { 'Content-Type': 'application/json', 'Cache-Control': 'no-store', ...headers });
    response.end(JSON.stringify(body));
    return true;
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
  // A hub's upgrade or invocation, in the request log beside the REST requests.
  recordHub(entry) {
    this.log.push({ query: null, ...entry });
  }

  record(request, url, status) {
    const authorization = request.headers.authorization;
    this.log.push({
      method: request.method,
      path: url.pathname,
      status,
      authorization: authorization ? authorization.split(' ')[0] : null,
      // Only the REST interface's queries: the provider's may carry a token.
      query: url.pathname.startsWith('/api/') ? url.search : null,
      correlationId: request.headers['x-correlationid'] ?? null,
      appName: request.headers['x-appname'] ?? null,
      appVersion: request.headers['x-appversion'] ?? null,
      accept: request.headers.accept ?? null,
    });
  }

  takeFault(method, path) {
    const fault = this.faults.find((f) => (!f.method || f.method === method) && (f.path === path || f.pathPattern?.test(path)));
    if (!fault) return null;
    if (fault.statuses && fault.statuses.length) {
      const status = fault.statuses.shift();
      if (!fault.statuses.length && !fault.delayMs && !fault.drop && !fault.stallAfterBytes && !fault.cutAfterBytes && !fault.redirect)
        this.faults.splice(this.faults.indexOf(fault), 1);
      return { ...fault, status };
    }
    if (fault.times !== undefined && --fault.times <= 0) this.faults.splice(this.faults.indexOf(fault), 1);
    return fault.statuses ? null : fault;
  }

  async handle(request, response) {
    const url = new URL(request.url, 'http://127.0.0.1');
    response.on('finish', () => this.record(request, url, response.statusCode));
    const ended = this.watch.begin(request, url);
    response.on('close', ended);
    // What a request may have changed is on disk before its answer starts.
    if (request.method !== 'GET' && request.method !== 'HEAD' && /^\/(api|__test__)\//.test(url.pathname)) {
      const writeHead = response.writeHead.bind(response);
      response.writeHead = (...args) => {
        this.rest?.save();
        return writeHead(...args);
      };
    }
    await this.watch.delay(url);
    const fault = url.pathname.startsWith('/__test__/') ? null : this.takeFault(request.method, url.pathname);
    if (fault) {
      if (fault.delayMs) await new Promise((resolve) => setTimeout(resolve, fault.delayMs));
      if (fault.holdAnswerMs) {
        // Served and stored, then the answer waits: a kill meanwhile loses only the answer.
        const end = response.end.bind(response);
        response.end = (...args) => {
          setTimeout(() => end(...args), fault.holdAnswerMs);
          return response;
        };
      }
      if (fault.drop) return request.socket.destroy();
      if (fault.redirect) return this.redirect(response, fault.redirect);
      if (fault.cutAfterBytes) {
        // A body cut short: half of what its length says, then the connection goes.
        response.writeHead(200, { 'Content-Type': 'application/pdf', 'Content-Length': fault.cutAfterBytes * 2 });
        response.write(Buffer.alloc(fault.cutAfterBytes, 0x25), () => request.socket.destroy());
        return undefined;
      }
      if (fault.stallAfterBytes) {
        response.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': fault.stallAfterBytes * 2 });
        response.write(Buffer.alloc(fault.stallAfterBytes, 0x61));
        return; // never finished: the client gives up
      }
      if (fault.status) return this.json(response, fault.status, 'body' in fault ? fault.body : { error: 'fault', status: fault.status });
    }
    if (this.hubs.negotiate(request, response, url)) return undefined;
    const route = `${request.method} ${url.pathname}`;
    switch (route) {
      case 'GET /userinfo': return this.userinfo(request, response);
      case 'GET /api/v1/users/me': return this.usersMe(request, response);
      case 'GET /authorize':
        this.acrValues.push(url.searchParams.get('acr_values') ?? '');
        break;
      case 'GET /session/end':
        this.endGrantsOfHint(url.searchParams.get('id_token_hint'));
        break;
      default: break;
    }
    const interaction = url.pathname.match(/^\/interaction\/([A-Za-z0-9_-]+)(?:\/(login|register|abort))?$/);
    if (interaction) return this.interact(request, response, interaction[1], interaction[2]);
    if (url.pathname.startsWith('/__test__/'))
      return this.testControls ? this.control(request, response, url) : this.json(response, 404, { error: 'not_found' });
    const blob = url.pathname.match(/^\/blobs\/([0-9a-f]{32})$/);
    if (blob) return this.rest.serveBlob(request, response, blob[1]);
    if (url.pathname.startsWith('/api/v1/')) {
      const user = this.bearerUser(request);
      if (!user) return this.json(response, 401, { error: 'invalid_token' }, { 'WWW-Authenticate': 'Bearer' });
      try {
        // A second answer after the first has begun would throw, and the
        // connection would go before a held answer was sent.
        if ((await this.rest.handle(this, request, response, url, user)) || response.headersSent) return undefined;
      } catch (error) {
        if (!(error instanceof HttpError)) throw error;
        if (request.method === 'HEAD') {
          response.writeHead(error.status, { 'Cache-Control': 'no-store' });
          return response.end();
        }
        return this.json(response, error.status, error.body);
      }
    }
    if (url.pathname.startsWith('/api/')) return this.json(response, 404, { error: 'not_found' });
    return this.providerCallback(request, response);
  }

  // ---- tokens

  // An access token for the REST interface as a sign-in would give it, under
  // a grant of its own; for tests that do not go through the browser.
  mintAccessToken(user, seconds = this.accessTokenSeconds) {
    const grantId = crypto.randomBytes(16).toString('base64url');
    this.store.addGrant(grantId, user.id, ClientId);
    const issued = now();
    const header = { alg: 'RS256', kid: this.signingKey.kid, typ: 'at+jwt' };
    const payload = {
      iss: this.issuer, sub: user.id, aud: Audience, client_id: ClientId, iat: issued, exp: issued + (Number(seconds) || 3600),
      scope: ResourceScopes, jti: crypto.randomBytes(12).toString('base64url'), aid: user.aid, gid: grantId, gen: this.accessGeneration,
    };
    const encode = (value) => Buffer.from(JSON.stringify(value)).toString('base64url');
    const signed = `${encode(header)}.${encode(payload)}`;
    const key = crypto.createPrivateKey({ key: this.signingKey, format: 'jwk' });
    return `${signed}.${crypto.sign('sha256', Buffer.from(signed), key).toString('base64url')}`;
  }

  // The claims of a token this service signed, or null.
  verify(token, { ignoreExpiry = false } = {}) {
    const parts = String(token ?? '').split('.');
    if (parts.length !== 3) return null;
    try {
      const header = JSON.parse(Buffer.from(parts[0], 'base64url').toString('utf8'));
      if (header.alg !== 'RS256' || header.kid !== this.signingKey.kid) return null;
      const ok = crypto.verify('sha256', Buffer.from(`${parts[0]}.${parts[1]}`), this.publicKey, Buffer.from(parts[2], 'base64url'));
      if (!ok) return null;
      const payload = JSON.parse(Buffer.from(parts[1], 'base64url').toString('utf8'));
      if (payload.iss !== this.issuer) return null;
      if (!ignoreExpiry && !(payload.exp > now())) return null;
      return payload;
    } catch {
      return null;
    }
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

  bearerUser(request) {
    const match = String(request.headers.authorization ?? '').match(/^Bearer ([A-Za-z0-9_.-]+)$/);
    if (!match) return null;
    const payload = this.verify(match[1]);
    if (!payload || payload.aud !== Audience || payload.client_id !== ClientId) return null;
    if ((payload.gen ?? 0) < this.accessGeneration || !this.store.grantExists(payload.gid)) return null;
    return this.store.user(payload.sub);
  }

  userinfo(request, response) {
    const user = this.bearerUser(request);
    if (!user) return this.json(response, 401, { error: 'invalid_token' }, { 'WWW-Authenticate': 'Bearer error="invalid_token"' });
    return this.json(response, 200, { sub: user.id, ...this.profileClaims(user) });
  }

  // Called back-channel the sign-out cannot reach the browser's cookie, whose
  // provider session stays: the hinted user's grants for the client end here.
  endGrantsOfHint(hint) {
    const claims = this.verify(hint, { ignoreExpiry: true });
    if (claims && claims.aud === ClientId && claims.sub) this.store.revokeGrants({ accountId: claims.sub, clientId: ClientId });
  }

  usersMe(request, response) {
    const user = this.bearerUser(request);
    if (!user) return this.json(response, 401, { error: 'invalid_token' }, { 'WWW-Authenticate': 'Bearer' });
    // The upload address shows only while the feature is on.
    const mail = this.rest?.mail.get(user.id);
    return this.json(response, 200, {
      ...visibleUser(user),
      uploadEmail: mail?.enabled ? mail.mailBox : '',
      uploadWhitelist: mail?.allowList ?? [],
    });
  }

  // ---- the sign-in and registration pages

  loginPage(uid, message = '') {
    return `<h1>Sign in</h1>${message ? `<p class="error">${escapeHtml(message)}</p>` : ''}
<form method="post" action="/interaction/${uid}/login">
<input name="email" type="email"><input name="password" type="password">
<button type="submit">Sign in</button></form>
<form method="post" action="/interaction/${uid}/abort"><button type="submit">Cancel</button></form>`;
  }

  registerPage(uid, message = '') {
    return `<h1>Create account</h1>${message ? `<p class="error">${escapeHtml(message)}</p>` : ''}
<form method="post" action="/interaction/${uid}/register">
<input name="email" type="email"><input name="password" type="password">
<input name="given_name"><input name="family_name">
<button type="submit">Create account</button></form>
<form method="post" action="/interaction/${uid}/abort"><button type="submit">Cancel</button></form>`;
  }

  async interact(request, response, uid, action) {
    let details;
    try {
      details = await this.provider.interactionDetails(request, response);
    } catch {
      return this.html(response, 400, '<h1>This sign-in has expired</h1>');
    }
    if (details.uid !== uid) return this.html(response, 400, '<h1>This sign-in has expired</h1>');
    const register = words(details.params.acr_values).includes('register:register');
    const finish = (result) => this.provider.interactionFinished(request, response, result, { mergeWithLastSubmission: false });
    if (!action) {
      if (request.method !== 'GET') return this.json(response, 405, { error: 'method_not_allowed' });
      // Only a sign-in is ever asked for: the client's grants need no consent page.
      if (details.prompt.name !== 'login') return finish({ error: 'access_denied', error_description: 'Unexpected prompt' });
      return this.html(response, 200, register ? this.registerPage(uid) : this.loginPage(uid));
    }
    if (request.method !== 'POST') return this.json(response, 405, { error: 'method_not_allowed' });
    const form = parseForm(await readBody(request));
    if (action === 'abort') return finish({ error: 'access_denied', error_description: 'The user refused the sign-in' });
    const email = String(form.email ?? '').trim().toLowerCase();
    const password = String(form.password ?? '');
    if (action === 'register') {
      if (!email || !password) return this.html(response, 200, this.registerPage(uid, 'Enter an e-mail address and a password.'));
      if (this.store.userByEmail(email)) return this.html(response, 200, this.registerPage(uid, 'That e-mail address is taken.'));
      const user = this.store.addUser({ email, password, given_name: form.given_name, family_name: form.family_name });
      return finish({ login: { accountId: user.id, remember: true } });
    }
    const user = email && password ? this.store.checkPassword(email, password) : null;
    if (!user) return this.html(response, 200, this.loginPage(uid, 'The e-mail address or the password is wrong.'));
    return finish({ login: { accountId: user.id, remember: true } });
  }

  // ---- test controls

  async control(request, response, url) {
    const body = request.method === 'POST' ? parseJson(await readBody(request)) : {};
    if (!body) return this.json(response, 400, { error: 'invalid_json' });
    const route = `${request.method} ${url.pathname}`;
    switch (route) {
      case 'POST /__test__/users': {
        if (typeof body.email !== 'string' || !body.email.trim() || typeof body.password !== 'string')
          return this.json(response, 400, { error: 'email and password are required' });
        if (this.store.userByEmail(body.email)) return this.json(response, 409, { error: 'email taken' });
        return this.json(response, 200, visibleUser(this.store.addUser(body)));
      }
      case 'POST /__test__/faults': {
        // pathPattern: a regular expression the whole path matches, for a
        // route whose ids the test does not know beforehand.
        let pathPattern;
        if (body.pathPattern !== undefined) {
          try {
            pathPattern = new RegExp(`^(?:${String(body.pathPattern)})$`);
          } catch {
            return this.json(response, 400, { error: 'pathPattern is not a regular expression' });
          }
        }
        this.faults.push({ ...body, pathPattern, statuses: Array.isArray(body.statuses) ? [...body.statuses] : undefined });
        return this.json(response, 200, { faults: this.faults.length });
      }
      case 'POST /__test__/lifetimes':
        if (Number.isInteger(body.accessTokenSeconds) && body.accessTokenSeconds > 0) this.accessTokenSeconds = body.accessTokenSeconds;
        if (Number.isInteger(body.refreshTokenSeconds) && body.refreshTokenSeconds > 0) this.refreshTokenSeconds = body.refreshTokenSeconds;
        return this.json(response, 200, { accessTokenSeconds: this.accessTokenSeconds, refreshTokenSeconds: this.refreshTokenSeconds });
      case 'POST /__test__/revoke':
        if (body.accessTokensOnly) {
          this.accessGeneration += 1;
          return this.json(response, 200, {});
        }
        this.store.revokeGrants({ accountId: body.userId ? String(body.userId) : undefined });
        return this.json(response, 200, {});
      case 'GET /__test__/log':
        // A request is logged as its answer finishes, which can be after
        // the client has read it: the log waits for those on their way.
        await this.watch.settled(2000);
        return this.json(response, 200, this.log.filter((e) => !e.path.startsWith('/__test__/')));
      case 'GET /__test__/acr': return this.json(response, 200, this.acrValues);
      case 'GET /__test__/grants': return this.json(response, 200, this.store.grants());
      case 'POST /__test__/tokens': {
        const user = this.store.user(body.userId);
        if (!user) return this.json(response, 400, { error: 'userId names no user' });
        return this.json(response, 200, { accessToken: this.mintAccessToken(user, body.seconds) });
      }
      case 'POST /__test__/reset':
        this.faults = []; this.log = []; this.acrValues = [];
        this.accessTokenSeconds = DefaultAccessTokenSeconds; this.refreshTokenSeconds = DefaultRefreshTokenSeconds;
        this.accessGeneration += 1;
        this.store.reset();
        this.rest.reset();
        this.watch.reset();
        this.hubs.reset();
        return this.json(response, 200, {});
      default: {
        const hub = this.hubs.control(route, body, (status, value) => this.json(response, status, value));
        if (hub !== null) return hub;
        const watched = this.watch.control(this, route, body, (status, value) => this.json(response, status, value));
        if (watched !== null) return watched;
        const answered = await this.rest.control(this, route, body, (status, value) => this.json(response, status, value));
        return answered === null ? this.json(response, 404, { error: 'not_found' }) : answered;
      }
    }
  }
}
