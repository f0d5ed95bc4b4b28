// The callers most tests need: the two signed-in test accounts and signed-out devices.
import { TEST_ACCOUNTS } from '../../src/idp/accounts.ts';
import { startDevService, TestClient, type Fixture } from './fixture.ts';
import { GraphqlCaller } from './graphql.ts';

export interface Callers {
  fixture: Fixture;
  reader: GraphqlCaller;
  writer: GraphqlCaller;
  readerClient: TestClient;
  writerClient: TestClient;
  readerToken: string;
  writerToken: string;
  device(id?: string): GraphqlCaller;
}

let devices = 0;

export async function startWithCallers(): Promise<Callers> {
  const fixture = await startDevService();
  const [readerAccount, writerAccount] = TEST_ACCOUNTS;
  const readerClient = await TestClient.create(fixture);
  const writerClient = await TestClient.create(fixture);
  const readerToken = (await readerClient.signIn(readerAccount!.login)).accessToken;
  const writerToken = (await writerClient.signIn(writerAccount!.login)).accessToken;
  return {
    fixture,
    readerClient,
    writerClient,
    readerToken,
    writerToken,
    reader: new GraphqlCaller(fixture, { deviceId: 'device-reader', signer: { client: readerClient, accessToken: readerToken } }),
    writer: new GraphqlCaller(fixture, { deviceId: 'device-writer', signer: { client: writerClient, accessToken: writerToken } }),
    device: (id = `device-${++devices}`) => new GraphqlCaller(fixture, { deviceId: id }),
  };
}
