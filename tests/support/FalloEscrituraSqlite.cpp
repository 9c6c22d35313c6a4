/*
 * Puts a VFS in front of the system's own and makes it the default, so that a file SQLite opens
 * becomes a wrapper which passes its calls on to the system's file. A write first compares the
 * wrapper's file name with the watched one and fails when they match. InstalarVfsConFallos has to
 * run before the files under test are opened, because files opened earlier do not pass through the
 * wrapper. The watched name and the count belong to the process, not to the FalloEscritura object:
 * a second object takes both over from the first.
 */
#include "tests/support/FalloEscrituraSqlite.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

namespace prueba {

namespace {

// Set once, before the VFS is registered, so the functions below use it without a lock or a null
// check.
sqlite3_vfs *sistema = nullptr;
// Guards `vigilado`, which the test changes while SQLite may be writing on another thread.
std::mutex cerrojo;
std::string vigilado; // the full path whose writes fail; empty: none
std::atomic<int> fallos{0};

// SQLite reserves szOsFile bytes for each open file and handles them as a sqlite3_file, so `base`
// has to stay the first member for the casts below to hold.
struct Archivo
{
    sqlite3_file base;
    const char *nombre; // valid until the file is closed
    sqlite3_file *real; // the system's file, right after this one
};

sqlite3_file *Real(sqlite3_file *f) { return reinterpret_cast<Archivo *>(f)->real; }

// The names must match byte for byte, so the path has to be spelled as SQLite hands it to xOpen.
// With "/tmp/a.db" watched, writes to "/tmp/a.db-journal" still go through. A temporary file
// without a name is never refused.
bool Rechazada(sqlite3_file *f)
{
    const char *nombre = reinterpret_cast<Archivo *>(f)->nombre;
    if (!nombre) return false;
    const std::lock_guard bloqueo(cerrojo);
    return !vigilado.empty() && vigilado == nombre;
}

int Cerrar(sqlite3_file *f) { return Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK; }
int Leer(sqlite3_file *f, void *p, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), p, n, o); }
int Escribir(sqlite3_file *f, const void *p, int n, sqlite3_int64 o)
{
    // The refusal comes before the system's file is touched, so no part of the block is written.
    if (Rechazada(f)) {
        ++fallos;
        return SQLITE_IOERR_WRITE;
    }
    return Real(f)->pMethods->xWrite(Real(f), p, n, o);
}
// Truncating and syncing go through even for the watched file; just its writes fail.
int Truncar(sqlite3_file *f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); }
int Sincronizar(sqlite3_file *f, int m) { return Real(f)->pMethods->xSync(Real(f), m); }
int Tamano(sqlite3_file *f, sqlite3_int64 *n) { return Real(f)->pMethods->xFileSize(Real(f), n); }
int Bloquear(sqlite3_file *f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int Desbloquear(sqlite3_file *f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int Reservado(sqlite3_file *f, int *r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); }
int Control(sqlite3_file *f, int op, void *a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); }
int Sector(sqlite3_file *f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int Caracteristicas(sqlite3_file *f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file *f, int i, int t, int e, void volatile **p) { return Real(f)->pMethods->xShmMap(Real(f), i, t, e, p); }
int ShmLock(sqlite3_file *f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); }
void ShmBarrier(sqlite3_file *f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file *f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); }
int Traer(sqlite3_file *f, sqlite3_int64 o, int n, void **p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); }
int Soltar(sqlite3_file *f, sqlite3_int64 o, void *p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); }

// The entries go by position, in the order of SQLite's struct. Version 3 announces the
// shared-memory and fetch methods, which are forwarded unchecked, so the system's files have to
// offer them too.
const sqlite3_io_methods kMetodos = {3,        Cerrar,  Leer,   Escribir,  Truncar, Sincronizar,     Tamano,
                                     Bloquear, Desbloquear, Reservado, Control, Sector, Caracteristicas, ShmMap,
                                     ShmLock,  ShmBarrier,  ShmUnmap,  Traer,   Soltar};

int Abrir(sqlite3_vfs *, const char *nombre, sqlite3_file *f, int flags, int *salida)
{
    auto *a = reinterpret_cast<Archivo *>(f);
    a->nombre = nombre;
    a->real = reinterpret_cast<sqlite3_file *>(a + 1);
    // Starts the system's file with null methods, so an open that fails before setting them is
    // told apart below.
    std::memset(a->real, 0, sistema->szOsFile);
    const int rc = sistema->xOpen(sistema, nombre, a->real, flags, salida);
    // The methods are ours only over a file the system opened: a failed open is not closed.
    a->base.pMethods = a->real->pMethods ? &kMetodos : nullptr;
    return rc;
}

// These functions hand over `sistema` in place of their own first argument, as the system's
// functions may read their data from the VFS they receive.
int Borrar(sqlite3_vfs *, const char *n, int s) { return sistema->xDelete(sistema, n, s); }
int Acceso(sqlite3_vfs *, const char *n, int fl, int *r) { return sistema->xAccess(sistema, n, fl, r); }
int RutaCompleta(sqlite3_vfs *, const char *n, int m, char *s) { return sistema->xFullPathname(sistema, n, m, s); }
void *AbrirBiblioteca(sqlite3_vfs *, const char *n) { return sistema->xDlOpen(sistema, n); }
void ErrorBiblioteca(sqlite3_vfs *, int n, char *s) { sistema->xDlError(sistema, n, s); }
void (*Simbolo(sqlite3_vfs *, void *b, const char *s))(void) { return sistema->xDlSym(sistema, b, s); }
void CerrarBiblioteca(sqlite3_vfs *, void *b) { sistema->xDlClose(sistema, b); }
int Azar(sqlite3_vfs *, int n, char *s) { return sistema->xRandomness(sistema, n, s); }
int Dormir(sqlite3_vfs *, int m) { return sistema->xSleep(sistema, m); }
int Hora(sqlite3_vfs *, double *t) { return sistema->xCurrentTime(sistema, t); }
int UltimoError(sqlite3_vfs *, int n, char *s) { return sistema->xGetLastError(sistema, n, s); }
int HoraEntera(sqlite3_vfs *, sqlite3_int64 *t) { return sistema->xCurrentTimeInt64(sistema, t); }

// Static because SQLite keeps the pointer after registering it.
sqlite3_vfs vfs;

} // namespace

void InstalarVfsConFallos()
{
    // A second pass would find this VFS as the default and make `sistema` point to it, so each
    // call would forward to itself without end.
    static std::once_flag una;
    std::call_once(una, [] {
        sistema = sqlite3_vfs_find(nullptr);
        vfs = sqlite3_vfs{};
        // Version 2 is the one that adds xCurrentTimeInt64, set below.
        vfs.iVersion = 2;
        // Room for both files in one block: with 8-byte pointers, 24 bytes of Archivo followed by
        // the system's szOsFile, where Abrir places `real`.
        vfs.szOsFile = int(sizeof(Archivo)) + sistema->szOsFile;
        vfs.mxPathname = sistema->mxPathname;
        vfs.zName = "krm-fallos-escritura";
        vfs.xOpen = Abrir;
        vfs.xDelete = Borrar;
        vfs.xAccess = Acceso;
        vfs.xFullPathname = RutaCompleta;
        vfs.xDlOpen = AbrirBiblioteca;
        vfs.xDlError = ErrorBiblioteca;
        vfs.xDlSym = Simbolo;
        vfs.xDlClose = CerrarBiblioteca;
        vfs.xRandomness = Azar;
        vfs.xSleep = Dormir;
        vfs.xCurrentTime = Hora;
        vfs.xGetLastError = UltimoError;
        vfs.xCurrentTimeInt64 = HoraEntera;
        // The 1 makes it the default, so connections that name no VFS use it.
        sqlite3_vfs_register(&vfs, 1);
    });
}

FalloEscritura::FalloEscritura(const QString &archivo)
{
    const std::lock_guard bloqueo(cerrojo);
    // UTF-8, the encoding of the names SQLite passes to xOpen.
    vigilado = archivo.toStdString();
    fallos = 0;
}

FalloEscritura::~FalloEscritura()
{
    // Writes go through again from here on; the lock waits for a comparison in progress on another
    // thread.
    const std::lock_guard bloqueo(cerrojo);
    vigilado.clear();
}

int FalloEscritura::Fallos() const
{
    return fallos;
}

} // namespace prueba
