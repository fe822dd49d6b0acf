// Controls for the polling tests: slow answers under a path prefix, the
// requests that overlapped another of the same address, and service-side
// changes to a page's annotations and resources.

export class RequestWatch {
  constructor() { this.reset(); }

  reset() {
    this.slow = [];
    this.inFlight = new Map();
    this.overlaps = [];
  }

  // Called as a request arrives; the returned function ends it.
  begin(request, url) {
    if (url.pathname.startsWith('/__test__/')) return () => {};
    const key = `${request.method} ${url.pathname}${url.search}`;
    const count = (this.inFlight.get(key) ?? 0) + 1;
    this.inFlight.set(key, count);
    if (count > 1) this.overlaps.push(key);
    let ended = false;
    return () => {
      if (ended) return;
      ended = true;
      const left = this.inFlight.get(key) - 1;
      if (left > 0) this.inFlight.set(key, left); else this.inFlight.delete(key);
    };
  }

  // Resolves once no request but the test controls is on its way (each is
  // in the log by then), or after limitMs.
  async settled(limitMs) {
    const until = Date.now() + limitMs;
    while (this.inFlight.size > 0 && Date.now() < until) await new Promise((resolve) => setTimeout(resolve, 2));
  }

  async delay(url) {
    const rule = this.slow.find((s) => url.pathname.startsWith(s.prefix));
    if (rule) await new Promise((resolve) => setTimeout(resolve, rule.delayMs));
  }

  control(server, route, body, json) {
    switch (route) {
      case 'POST /__test__/slow': {
        const delayMs = Number.isInteger(body.delayMs) && body.delayMs >= 0 ? Math.min(body.delayMs, 60000) : 0;
        if (typeof body.prefix !== 'string' || !body.prefix.startsWith('/')) return json(400, { error: 'prefix must be a path' });
        this.slow.push({ prefix: body.prefix, delayMs });
        return json(200, { slow: this.slow.length });
      }
      case 'GET /__test__/overlaps':
        return json(200, { overlaps: this.overlaps, inFlight: this.inFlight.size });
      case 'POST /__test__/annotations': {
        const document = server.rest.documents.get(String(body.documentId));
        const page = document?.pages.get(String(body.pageId));
        const annotation = body.annotation;
        if (!page || !annotation || typeof annotation.id !== 'string') return json(400, { error: 'documentId, pageId and annotation.id are required' });
        const stored = page.annotations.get(annotation.id);
        const revision = stored ? stored.revision + 1 : 1;
        page.annotations.set(annotation.id, { ...annotation, annotationId: annotation.id, pageId: page.id, revision });
        return json(200, { revision });
      }
      case 'POST /__test__/resources': {
        // A resource of an annotation, served from a blob.
        const document = server.rest.documents.get(String(body.documentId));
        const stored = document?.pages.get(String(body.pageId))?.annotations.get(String(body.annotationId));
        if (!stored || typeof body.resourceId !== 'string') return json(400, { error: 'no such annotation' });
        const blob = server.rest.addBlob(Buffer.from(String(body.base64 ?? ''), 'base64'));
        stored.resources = { ...(stored.resources ?? {}), [body.resourceId]: { id: body.resourceId, uri: blob.uri, size: 0, mimeType: 'image/png' } };
        return json(200, blob);
      }
      default: return null;
    }
  }
}
