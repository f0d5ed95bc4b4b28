// The GraphQL endpoint (POST JSON) and, next to it, the realtime ticket route.
import express, { Router, type Request, type Response } from 'express';
import { executeSync, getOperationAST, GraphQLError, parse, validate, type ExecutionResult, type GraphQLSchema } from 'graphql';
import type { Actor } from '../access/roles.ts';
import type { OperationFaults } from '../control/operation-faults.ts';
import type { Notifier } from '../realtime/notifier.ts';
import type { Tickets } from '../realtime/tickets.ts';
import type { DpopResourceServer } from '../rs/dpop-resource-server.ts';
import { acceptDpop, optionalAccessClaims, requireDpop } from '../rs/require-dpop.ts';
import type { PlanSwitch, PlanSwitches } from '../usage/plan-switch.ts';
import { requestContext, type RequestContext, type ServiceEnvironment } from './context.ts';
import { ServiceError } from './errors.ts';

export const GRAPHQL_PATH = '/graphql';
export const TICKET_PATH = '/auth/realtime';

export interface GraphqlHost {
  schema: GraphQLSchema;
  environment(): ServiceEnvironment;
  resourceServer(): DpopResourceServer;
  operationFaults: OperationFaults;
  planSwitches: PlanSwitches;
  notifier: Notifier;
  tickets: Tickets;
  realtimeEndpoint(): string;
  applyPlan(planSwitch: PlanSwitch): void;
}

const MAX_DEVICE_ID = 128;

export function actorOf(req: Request, res: Response): Actor {
  const key = req.headers['x-api-key'];
  const deviceId = typeof key === 'string' && key.trim() !== '' && key.length <= MAX_DEVICE_ID ? key.trim() : null;
  return { userId: optionalAccessClaims(res)?.sub ?? null, deviceId };
}

class Rollback extends Error {
  constructor(readonly result: ExecutionResult) {
    super('rolled back');
  }
}

function formatted(result: ExecutionResult) {
  const errors = result.errors?.map((error) => {
    const original = error.originalError;
    const known = original === undefined || original instanceof ServiceError || original instanceof GraphQLError;
    if (!known) console.error('devservice: resolver failed:', original);
    return { message: known ? error.message : 'Internal server error', ...(error.path ? { path: error.path } : {}), ...(error.locations ? { locations: error.locations } : {}) };
  });
  return { ...(errors ? { errors } : {}), data: result.data ?? null };
}

function badRequest(res: Response, message: string): void {
  res.status(400).json({ errors: [{ message }] });
}

/** Runs one operation; a mutation runs in a transaction that is undone when any of its inputs fails. */
function run(host: GraphqlHost, ctx: RequestContext, body: { document: ReturnType<typeof parse>; variables: unknown; operationName?: string }): ExecutionResult {
  const args = {
    schema: host.schema,
    document: body.document,
    variableValues: body.variables as Record<string, unknown> | undefined,
    operationName: body.operationName,
    contextValue: ctx,
  };
  if (getOperationAST(body.document, body.operationName)?.operation !== 'mutation') return executeSync(args);
  try {
    return ctx.store.transaction(() => {
      const result = executeSync(args);
      if (result.errors !== undefined && result.errors.length > 0) throw new Rollback(result);
      return result;
    });
  } catch (error) {
    if (!(error instanceof Rollback)) throw error;
    ctx.changes.drain();
    return error.result;
  }
}

export function graphqlRoutes(host: GraphqlHost): Router {
  const router = Router();
  const json = express.json({ limit: '10mb' });

  router.post(GRAPHQL_PATH, json, acceptDpop(host.resourceServer), async (req, res) => {
    const { query, variables, operationName: givenName } = (req.body ?? {}) as Record<string, unknown>;
    if (typeof query !== 'string') return badRequest(res, 'A JSON body with a query is required');
    if (givenName !== undefined && givenName !== null && typeof givenName !== 'string') return badRequest(res, 'operationName must be a string');
    const operationName = typeof givenName === 'string' ? givenName : undefined;
    let document;
    try {
      document = parse(query);
    } catch (error) {
      return badRequest(res, (error as Error).message);
    }
    const invalid = validate(host.schema, document);
    if (invalid.length > 0) return void res.status(400).json({ errors: invalid.map((e) => ({ message: e.message, locations: e.locations })) });
    const operation = getOperationAST(document, operationName);
    if (!operation) return badRequest(res, 'The operation to run is not clear');
    if (operation.operation === 'subscription') return badRequest(res, 'Subscriptions go over the realtime socket');

    const name = operationName ?? operation.name?.value;
    const fault = host.operationFaults.take(name);
    if (fault?.mode === 'drop') return void req.socket.destroy();
    if (fault?.mode === 'status') return void res.status(fault.status).type('text/plain').send(`fault injected: ${fault.status}`);
    if (fault?.mode === 'error') return void res.json({ errors: [{ message: fault.message }], data: null });
    if (fault?.mode === 'delay') await host.operationFaults.held(fault.ms);

    const ctx = requestContext(host.environment(), actorOf(req, res));
    const result = run(host, ctx, { document, variables, operationName });
    for (const change of ctx.changes.drain()) host.notifier.publishChange(change);
    for (const due of host.planSwitches.observe(name, ctx.actor.userId)) host.applyPlan(due);
    res.set('Cache-Control', 'no-store').json(formatted(result));
  });

  router.post(TICKET_PATH, requireDpop(host.resourceServer), (req, res) => {
    const actor = actorOf(req, res);
    res.set('Cache-Control', 'no-store').json({ endpoint: host.realtimeEndpoint(), ...host.tickets.issue(actor) });
  });

  return router;
}
