// A small client of the JSON hub protocol, for the reference service's own
// tests: negotiate, upgrade, handshake, invocations and the server's pushes.
import WebSocket from 'ws';

const Separator = '\x1e';
const Type = { Invocation: 1, Completion: 3, Ping: 6, Close: 7 };

export function hub(api, path, token) {
  const handlers = new Map();
  const waiting = new Map();
  const closedHandlers = [];
  let ws = null;
  let nextId = 0;
  let buffer = '';

  const fail = (error) => {
    for (const { reject } of waiting.values()) reject(error);
    waiting.clear();
  };

  function received(message) {
    if (message.type === Type.Invocation && message.invocationId === undefined) {
      for (const handler of handlers.get(message.target) ?? []) handler(...(message.arguments ?? []));
    } else if (message.type === Type.Completion) {
      const call = waiting.get(message.invocationId);
      waiting.delete(message.invocationId);
      if (!call) return;
      if (message.error !== undefined && message.error !== null) call.reject(new Error(message.error));
      else call.resolve(message.result ?? null);
    } else if (message.type === Type.Close) {
      ws.close();
    }
  }

  return {
    on(method, handler) {
      handlers.set(method, [...(handlers.get(method) ?? []), handler]);
    },
    onclose(handler) { closedHandlers.push(handler); },

    async start() {
      const bearer = token === undefined ? undefined : await token();
      const headers = bearer === undefined ? {} : { Authorization: `Bearer ${bearer}` };
      const negotiated = await fetch(`${api}${path}/negotiate?negotiateVersion=1`, { method: 'POST', headers });
      if (negotiated.status !== 200) throw new Error(`Negotiation answered ${negotiated.status}`);
      const { connectionToken } = await negotiated.json();
      const address = `${api.replace(/^http/, 'ws')}${path}?id=${encodeURIComponent(connectionToken)}`;
      ws = new WebSocket(address, { headers });
      await new Promise((resolve, reject) => {
        ws.once('open', resolve);
        ws.once('error', reject);
        ws.once('unexpected-response', (_, response) => reject(new Error(`Upgrade answered ${response.statusCode}`)));
      });
      const handshake = new Promise((resolve, reject) => {
        ws.on('message', (data) => {
          buffer += data.toString('utf8');
          let end;
          while ((end = buffer.indexOf(Separator)) >= 0) {
            const message = JSON.parse(buffer.slice(0, end));
            buffer = buffer.slice(end + 1);
            if (handshake.done) received(message);
            else if (message.error) reject(new Error(message.error));
            else { handshake.done = true; resolve(); }
          }
        });
      });
      ws.on('close', () => {
        fail(new Error('Socket is not connected'));
        for (const handler of closedHandlers) handler();
      });
      ws.send(JSON.stringify({ protocol: 'json', version: 1 }) + Separator);
      await handshake;
    },

    invoke(method, ...args) {
      if (!ws || ws.readyState !== WebSocket.OPEN) return Promise.reject(new Error('Socket is not connected'));
      const invocationId = String(nextId++);
      const answer = new Promise((resolve, reject) => waiting.set(invocationId, { resolve, reject }));
      ws.send(JSON.stringify({ type: Type.Invocation, invocationId, target: method, arguments: args }) + Separator);
      return answer;
    },

    async stop() {
      if (!ws || ws.readyState === WebSocket.CLOSED) return;
      const closed = new Promise((resolve) => ws.once('close', resolve));
      ws.send(JSON.stringify({ type: Type.Close }) + Separator);
      ws.close();
      await closed;
    },
  };
}
