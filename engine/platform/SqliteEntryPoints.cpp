// The SQLite functions the saved progress calls, each resolving the library's own on its first call
// (see LazyLibraries.h): a headless play that keeps nothing never loads it.
#if PINFALL_LAZY_LIBRARIES

#include <sqlite3.h>

#include "engine/platform/LazyLibraries.h"

// clang-format off
PINFALL_LAZY_ENTRY(Sqlite, int, sqlite3_bind_double, (sqlite3_stmt* a0, int a1, double a2), (a0, a1, a2))
PINFALL_LAZY_ENTRY(Sqlite, int, sqlite3_bind_int, (sqlite3_stmt* a0, int a1, int a2), (a0, a1, a2))
PINFALL_LAZY_ENTRY(Sqlite, int, sqlite3_bind_text64, (sqlite3_stmt* a0, int a1, const char* a2, sqlite3_uint64 a3, void(*a4)(void*), unsigned char encoding), (a0, a1, a2, a3, a4, encoding))
PINFALL_LAZY_ENTRY(Sqlite, int, sqlite3_busy_timeout, (sqlite3* a0, int ms), (a0, ms))
PINFALL_LAZY_ENTRY(Sqlite, int, sqlite3_clear_bindings, (sqlite3_stmt* a0), (a0))
PINFALL_LAZY_ENTRY(Sqlite, int, sqlite3_close, (sqlite3* a0), (a0))
PINFALL_LAZY_ENTRY(Sqlite, int, sqlite3_close_v2, (sqlite3* a0), (a0))
PINFALL_LAZY_ENTRY(Sqlite, const void *, sqlite3_column_blob, (sqlite3_stmt* a0, int iCol), (a0, iCol))
PINFALL_LAZY_ENTRY(Sqlite, int, sqlite3_column_bytes, (sqlite3_stmt* a0, int iCol), (a0, iCol))
PINFALL_LAZY_ENTRY(Sqlite, double, sqlite3_column_double, (sqlite3_stmt* a0, int iCol), (a0, iCol))
PINFALL_LAZY_ENTRY(Sqlite, int, sqlite3_column_int, (sqlite3_stmt* a0, int iCol), (a0, iCol))
PINFALL_LAZY_ENTRY(Sqlite, sqlite3_int64, sqlite3_column_int64, (sqlite3_stmt* a0, int iCol), (a0, iCol))
PINFALL_LAZY_ENTRY(Sqlite, const unsigned char *, sqlite3_column_text, (sqlite3_stmt* a0, int iCol), (a0, iCol))
PINFALL_LAZY_ENTRY(Sqlite, int, sqlite3_column_type, (sqlite3_stmt* a0, int iCol), (a0, iCol))
PINFALL_LAZY_ENTRY(Sqlite, int, sqlite3_db_readonly, (sqlite3 *db, const char *zDbName), (db, zDbName))
PINFALL_LAZY_ENTRY(Sqlite, int, sqlite3_deserialize, (sqlite3 *db, const char *zSchema, unsigned char *pData, sqlite3_int64 szDb, sqlite3_int64 szBuf, unsigned mFlags), (db, zSchema, pData, szDb, szBuf, mFlags))
PINFALL_LAZY_ENTRY(Sqlite, const char *, sqlite3_errmsg, (sqlite3* a0), (a0))
PINFALL_LAZY_ENTRY(Sqlite, const char *, sqlite3_errstr, (int a0), (a0))
PINFALL_LAZY_ENTRY(Sqlite, int, sqlite3_exec, (sqlite3* a0, const char *sql, int (*callback)(void*,int,char**,char**), void * a3, char **errmsg), (a0, sql, callback, a3, errmsg))
PINFALL_LAZY_ENTRY(Sqlite, int, sqlite3_finalize, (sqlite3_stmt *pStmt), (pStmt))
PINFALL_LAZY_ENTRY(Sqlite, void, sqlite3_free, (void* a0), (a0))
PINFALL_LAZY_ENTRY(Sqlite, int, sqlite3_open, (const char *filename, sqlite3 **ppDb), (filename, ppDb))
PINFALL_LAZY_ENTRY(Sqlite, int, sqlite3_open_v2, (const char *filename, sqlite3 **ppDb, int flags, const char *zVfs), (filename, ppDb, flags, zVfs))
PINFALL_LAZY_ENTRY(Sqlite, int, sqlite3_prepare_v2, (sqlite3 *db, const char *zSql, int nByte, sqlite3_stmt **ppStmt, const char **pzTail), (db, zSql, nByte, ppStmt, pzTail))
PINFALL_LAZY_ENTRY(Sqlite, int, sqlite3_reset, (sqlite3_stmt *pStmt), (pStmt))
PINFALL_LAZY_ENTRY(Sqlite, int, sqlite3_step, (sqlite3_stmt* a0), (a0))
// clang-format on

#endif
