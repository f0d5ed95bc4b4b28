// One SQLite table of records with camelCase fields. Column names come only from the declared column list, never
// from outside input; every value goes in as a bound parameter.
import type { Database } from 'better-sqlite3';

export type ColumnType = 'text' | 'integer' | 'real' | 'boolean' | 'json' | 'blob';
export type Columns<T> = { [K in keyof T]-?: ColumnType };

export interface Row {
  id: string;
}

const snake = (name: string): string => name.replace(/[A-Z]/g, (c) => `_${c.toLowerCase()}`);

export class Table<T extends Row> {
  readonly #db: Database;
  readonly #name: string;
  readonly #typename: string;
  readonly #columns: [keyof T & string, ColumnType][];

  constructor(db: Database, name: string, typename: string, columns: Columns<T>) {
    this.#db = db;
    this.#name = name;
    this.#typename = typename;
    this.#columns = Object.entries(columns) as [keyof T & string, ColumnType][];
  }

  get ddl(): string {
    const sqlType = { text: 'TEXT', integer: 'INTEGER', real: 'REAL', boolean: 'INTEGER', json: 'TEXT', blob: 'BLOB' };
    const columns = this.#columns.map(([name, type]) => `${snake(name)} ${sqlType[type]}${name === 'id' ? ' PRIMARY KEY' : ''}`);
    return `CREATE TABLE IF NOT EXISTS ${this.#name} (${columns.join(', ')})`;
  }

  #encode(name: keyof T & string, value: unknown): unknown {
    if (value === undefined || value === null) return null;
    switch (this.#columns.find(([column]) => column === name)?.[1]) {
      case 'boolean':
        return value ? 1 : 0;
      case 'json':
        return JSON.stringify(value);
      default:
        return value;
    }
  }

  #decode(raw: Record<string, unknown>): T {
    const record: Record<string, unknown> = { __typename: this.#typename };
    for (const [name, type] of this.#columns) {
      const value = raw[snake(name)];
      if (value === null || value === undefined) record[name] = null;
      else if (type === 'boolean') record[name] = value === 1;
      else if (type === 'json') record[name] = JSON.parse(String(value));
      else record[name] = value;
    }
    return record as T;
  }

  #known(name: string): keyof T & string {
    const column = this.#columns.find(([known]) => known === name);
    if (column === undefined) throw new Error(`${this.#name} has no column ${name}`);
    return column[0];
  }

  insert(record: T): T {
    const names = this.#columns.map(([name]) => name);
    const sql = `INSERT INTO ${this.#name} (${names.map(snake).join(', ')}) VALUES (${names.map(() => '?').join(', ')})`;
    this.#db.prepare(sql).run(...names.map((name) => this.#encode(name, record[name])));
    return this.get(record.id)!;
  }

  update(id: string, patch: Partial<T>): T {
    const names = Object.keys(patch)
      .filter((name) => name !== 'id' && name !== '__typename' && patch[name as keyof T] !== undefined)
      .map((name) => this.#known(name));
    if (names.length > 0) {
      const sql = `UPDATE ${this.#name} SET ${names.map((name) => `${snake(name)} = ?`).join(', ')} WHERE id = ?`;
      this.#db.prepare(sql).run(...names.map((name) => this.#encode(name, patch[name])), id);
    }
    const updated = this.get(id);
    if (updated === undefined) throw new Error(`${this.#name} ${id} does not exist`);
    return updated;
  }

  get(id: string): T | undefined {
    const raw = this.#db.prepare(`SELECT * FROM ${this.#name} WHERE id = ?`).get(id) as Record<string, unknown> | undefined;
    return raw === undefined ? undefined : this.#decode(raw);
  }

  /** Records whose fields equal the given values (null matches a missing value), oldest id first. */
  where(filter: Partial<T> = {}): T[] {
    const names = Object.keys(filter).map((name) => this.#known(name));
    const clauses = names.map((name) => (filter[name] === null ? `${snake(name)} IS NULL` : `${snake(name)} = ?`));
    const params = names.filter((name) => filter[name] !== null).map((name) => this.#encode(name, filter[name]));
    const sql = `SELECT * FROM ${this.#name}${clauses.length > 0 ? ` WHERE ${clauses.join(' AND ')}` : ''} ORDER BY id`;
    return (this.#db.prepare(sql).all(...params) as Record<string, unknown>[]).map((raw) => this.#decode(raw));
  }

  remove(id: string): void {
    this.#db.prepare(`DELETE FROM ${this.#name} WHERE id = ?`).run(id);
  }
}
