#!/usr/bin/env node
// kv-cloud-server --host 127.0.0.1 --port 0 --data DIR [--test-controls]
// Prints its addresses as one JSON line; ends on SIGTERM or when stdin closes.
import { parseArgs } from 'node:util';
import { CloudServer, isLoopbackHost } from '../lib/server.mjs';

const [major] = process.versions.node.split('.').map(Number);
if (major < 20) {
  console.error(`kv-cloud-server needs Node.js 20 or later, this is ${process.versions.node}`);
  process.exit(2);
}

let options;
try {
  options = parseArgs({
    options: {
      host: { type: 'string', default: '127.0.0.1' },
      port: { type: 'string', default: '0' },
      data: { type: 'string' },
      'test-controls': { type: 'boolean', default: false },
    },
  }).values;
} catch (error) {
  console.error(error.message);
  process.exit(2);
}
if (!options.data) {
  console.error('--data DIR is required');
  process.exit(2);
}
if (!isLoopbackHost(options.host)) {
  console.error(`refusing host ${options.host}: the reference service listens on loopback addresses only`);
  process.exit(2);
}

const server = new CloudServer({ dataDir: options.data, testControls: options['test-controls'] });
const address = await server.listen(options.host, Number(options.port));
process.stdout.write(`${JSON.stringify(address)}\n`);

let stopping = false;
const stop = async () => {
  if (stopping) return;
  stopping = true;
  await server.close();
  process.exit(0);
};
process.on('SIGTERM', stop);
process.on('SIGINT', stop);
process.stdin.on('end', stop);
process.stdin.on('close', stop);
process.stdin.resume();
