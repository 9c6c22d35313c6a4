// Files stored in the database: any record's objects (pictures, PDFs of e-mails, documents,
// labels) as rows of BLOBTAB in the company database, keyed by the owner's bare table name,
// its key values joined by "|" and the object's name.
//
// Invariants:
// - Names, keys and object names reach SQL only as quoted literals; the bytes and the dates
//   as bound parameters. A "DB.dbo.TABLE" owner reads DB's BLOBTAB only when DB is a plain
//   database name.
// - A new object is read (and a picture checked) before anything is deleted, and the old row
//   is replaced in one unit of work: a failed store keeps the previous object and raises.
// - Objects are written out through a 1 MiB buffer; a picture is shown straight from its
//   bytes, its format told by their content (BMP, JPEG or PNG).
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Image.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <optional>

using namespace genemodu;

namespace {

constexpr qsizetype kBufferEscritura = 1024 * 1024;
const QString kFoto = QStringLiteral("Foto");
const QString kImagen = QStringLiteral("Imagen");

// Where the objects of an owner table are read: the BLOBTAB of the company database, or of the
// database a "DB.dbo." prefix names; and the bare table name. False when the prefix is not a
// plain database name.
bool UbicacionObjetos(const QString &NombreTabla, QString &blobtab, QString &tabla)
{
    static const QRegularExpression nombreBase(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const qsizetype p = NombreTabla.indexOf(QLatin1String(".dbo."), 0, Qt::CaseInsensitive);
    if (p < 0) {
        blobtab = QStringLiteral("BLOBTAB");
        tabla = TModuloDatos::NombreTablaOriginal(NombreTabla);
        return true;
    }
    const QString base = NombreTabla.left(p);
    if (!nombreBase.match(base).hasMatch()) return false;
    blobtab = base + QStringLiteral(".dbo.BLOBTAB");
    tabla = TModuloDatos::NombreTablaOriginal(NombreTabla.mid(p + 5));
    return true;
}

QString CondicionObjeto(const QString &tabla, const QString &clave, const QString &id)
{
    return QStringLiteral("   WHERE NombreTabla = ") + Entrecomillar(tabla) + QStringLiteral("    AND ClaveTabla = ")
        + Entrecomillar(clave) + QStringLiteral("    AND IdObjeto = ") + Entrecomillar(id);
}

struct ObjetoGuardado
{
    QString tipo;
    QByteArray bytes;
};

// The stored object's type and bytes; none when there is no such row or it cannot be read.
std::optional<ObjetoGuardado> LeerObjeto(const QString &NombreTabla, const QString &ClaveTabla, const QString &IdObjeto)
{
    QString blobtab, tabla;
    if (!UbicacionObjetos(NombreTabla, blobtab, tabla)) return std::nullopt;
    try {
        TKRMQuery query(nullptr);
        query.SetDatabaseName(DatabaseQuery(QStringLiteral("Database")));
        query.SetSQLText(QStringLiteral("SELECT TipoObjeto, Objeto FROM ") + blobtab
                         + CondicionObjeto(tabla, ClaveTabla, IdObjeto));
        query.Open();
        if (query.IsEmpty()) return std::nullopt;
        return ObjetoGuardado{query.FieldByName(QStringLiteral("TipoObjeto"))->AsString(),
                              query.FieldByName(QStringLiteral("Objeto"))->AsBytes()};
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// The file's whole content; raises the platform's open error when it cannot be read.
QByteArray LeerArchivo(const QString &path)
{
    QFile archivo(path);
    if (path.isEmpty() || !archivo.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"") + path + QStringLiteral("\". ") + archivo.errorString());
    const QByteArray bytes = archivo.readAll();
    if (archivo.error() != QFileDevice::NoError)
        throw EFOpenError(QStringLiteral("Cannot open file \"") + path + QStringLiteral("\". ") + archivo.errorString());
    return bytes;
}

// The picture file's content, checked to be a picture the controls show.
QByteArray LeerArchivoImagen(const QString &path)
{
    const QByteArray bytes = LeerArchivo(path);
    if (ImagenDeBytes(bytes).isNull())
        throw EInvalidGraphic(QStringLiteral("Invalid graphic format: \"") + path + u'"');
    return bytes;
}

// Runs the work in one unit of work on the connection, or in the caller's when one is open;
// a failure rolls the own unit back and raises.
template <typename F>
void EnUnidadDeTrabajo(TADOConnection *conexion, F trabajo)
{
    const bool propia = !conexion->InTransaction();
    if (propia) conexion->BeginTrans();
    try {
        trabajo();
        if (propia) conexion->CommitTrans();
    } catch (...) {
        if (propia && conexion->InTransaction()) {
            try {
                conexion->RollbackTrans();
            } catch (const std::exception &) {
            }
        }
        throw;
    }
}

struct ObjetoNuevo
{
    QString tipo, nombre, descripcion;
    bool conFechas = false;
    QByteArray bytes;
};

// Replaces the record's object in the company database: the row of the three values goes,
// and the new one comes when there is one. The table is created when it is missing.
void ReemplazarObjeto(const QString &tabla, const QString &clave, const QString &id, const ObjetoNuevo *nuevo)
{
    TKRMDatabase *db = ConexionKernel(QStringLiteral("Database"));
    if (!db) throw EDatabaseError(QStringLiteral("Database not connected"));
    auto reemplazar = [&] {
        EnUnidadDeTrabajo(db, [&] {
            db->Execute(QStringLiteral("DELETE FROM BLOBTAB") + CondicionObjeto(tabla, clave, id));
            if (!nuevo) return;
            QHash<QString, Variant> valores{{QStringLiteral("Objeto"), Variant(nuevo->bytes)}};
            QString columnas = QStringLiteral("NombreTabla, ClaveTabla, IdObjeto, TipoObjeto, Objeto");
            QString marcas = Entrecomillar(tabla) + QStringLiteral(", ") + Entrecomillar(clave) + QStringLiteral(", ")
                + Entrecomillar(id) + QStringLiteral(", ") + Entrecomillar(nuevo->tipo) + QStringLiteral(", :Objeto");
            if (nuevo->conFechas) {
                columnas += QStringLiteral(", Nombre, Descripcion, FechaCreacion, HoraCreacion");
                marcas += QStringLiteral(", ") + Entrecomillar(nuevo->nombre) + QStringLiteral(", ")
                    + Entrecomillar(nuevo->descripcion) + QStringLiteral(", :FechaCreacion, :HoraCreacion");
                valores.insert(QStringLiteral("FechaCreacion"), Variant::fromDateTime(Date()));
                valores.insert(QStringLiteral("HoraCreacion"), Variant::fromDateTime(Time()));
            }
            db->Execute(QStringLiteral("INSERT INTO BLOBTAB (") + columnas + QStringLiteral(") VALUES (") + marcas + u')',
                        valores);
        });
    };
    try {
        reemplazar();
    } catch (const EOleException &e) {
        if (!EsErrorTablaInexistente(e.Message())
            || !TModuloDatos::CreacionTablasSentenciaSQL(QStringLiteral("SELECT * FROM BLOBTAB"), QStringLiteral("Database")))
            throw;
        reemplazar();
    }
}

// Writes the bytes to the file, replacing it, a buffer at a time.
void EscribirArchivo(const QString &path, const QByteArray &bytes)
{
    QSaveFile archivo(path);
    if (!archivo.open(QIODevice::WriteOnly))
        throw EFCreateError(QStringLiteral("Cannot create file \"") + path + QStringLiteral("\". ") + archivo.errorString());
    for (qsizetype desde = 0; desde < bytes.size(); desde += kBufferEscritura) {
        const qsizetype n = std::min(kBufferEscritura, bytes.size() - desde);
        if (archivo.write(bytes.constData() + desde, n) != n) break;
    }
    if (!archivo.commit())
        throw EFCreateError(QStringLiteral("Cannot create file \"") + path + QStringLiteral("\". ") + archivo.errorString());
}

// The extension of a written-out object: its type in lower case, only letters, digits, "_"
// and "-" kept, so that no stored type reaches another folder.
QString ExtensionTipo(const QString &tipo)
{
    QString ext;
    for (const QChar c : tipo.toLower())
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-') ext += c;
    return ext;
}

} // namespace

bool TModuloDatos::SetArchivoEnBLOBTAB(const QString &NombreTabla, const QString &ClaveTabla, const QString &IdObjeto,
                                       const QString &TipoObjeto, const QString &PathArchivo, const QString &Nombre,
                                       const QString &Descripcion)
{
    ObjetoNuevo nuevo{TipoObjeto, Nombre, Descripcion, true, LeerArchivo(PathArchivo)};
    ReemplazarObjeto(NombreTablaOriginal(NombreTabla), ClaveTabla, IdObjeto, &nuevo);
    return true;
}

QString TModuloDatos::GetArchivoEnBLOBTAB(const QString &NombreTabla, const QString &ClaveTabla, const QString &IdObjeto,
                                          const QString &PathArchivoPorDefecto)
{
    const std::optional<ObjetoGuardado> objeto = LeerObjeto(NombreTabla, ClaveTabla, IdObjeto);
    if (!objeto) return QString();
    QString path = PathArchivoPorDefecto;
    if (path.isEmpty()) {
        const QString nombre = NombreTablaTemporal(this, 0);
        if (nombre.isEmpty()) throw EFCreateError(QStringLiteral("Cannot create file: no temporary name"));
        const QString ext = ExtensionTipo(objeto->tipo);
        const bool conSeparador = CarpetaTemporal.endsWith(u'/') || CarpetaTemporal.endsWith(u'\\');
        path = CarpetaTemporal + (conSeparador ? QString() : QString(QDir::separator())) + nombre
            + (ext.isEmpty() ? QString() : u'.' + ext);
    }
    EscribirArchivo(path, objeto->bytes);
    return path;
}

QString TModuloDatos::GetTipoObjetoEnBLOBTAB(const QString &NombreTabla, const QString &ClaveTabla,
                                             const QString &IdObjeto)
{
    QString blobtab, tabla;
    if (!UbicacionObjetos(NombreTabla, blobtab, tabla)) return QString();
    const QString tipo = EjecutarSentenciaSQL(QStringLiteral("SELECT TipoObjeto FROM ") + blobtab
                                                  + CondicionObjeto(tabla, ClaveTabla, IdObjeto),
                                              QStringLiteral("Database"), QStringLiteral("Silenciosa,No Crear Tabla"));
    return EsTextoError(tipo) ? QString() : tipo;
}

void TModuloDatos::SetFotoEnBLOBTAB(const QString &NombreTabla, const QString &ClaveTabla, TImage *Foto,
                                    const QString &Path)
{
    if (NombreTabla.isEmpty()) return;
    if (Path.isEmpty()) {
        ReemplazarObjeto(NombreTablaOriginal(NombreTabla), ClaveTabla, kFoto, nullptr);
        return;
    }
    const ObjetoNuevo nuevo{kImagen, QString(), QString(), false, LeerArchivoImagen(Path)};
    ReemplazarObjeto(NombreTablaOriginal(NombreTabla), ClaveTabla, kFoto, &nuevo);
    if (Foto) Foto->LoadFromBytes(nuevo.bytes);
}

void TModuloDatos::SetFotoEnBLOBTAB(const QString &NombreTabla, const QString &ClaveTabla, TImage *Foto,
                                    const char *buffer)
{
    SetFotoEnBLOBTAB(NombreTabla, ClaveTabla, Foto, QString::fromUtf8(buffer));
}

void TModuloDatos::SetFotoEnBLOBTAB(TDataSet *Tabla, TDataSet *Blobtab, QWidget *Foto, const QString &Path)
{
    if (!Tabla || !Blobtab) return;
    QString nombre;
    QString campos;
    if (auto *t = qobject_cast<TKRMTable *>(Tabla)) {
        nombre = t->TableName();
        campos = NombreCamposIndice(t, QString());
    } else if (auto *q = qobject_cast<TKRMQuery *>(Tabla)) {
        nombre = ObtenerTablaPrincipalSQL(q->SQLText());
        if (!nombre.isEmpty()) campos = NombreCamposIndice(nombre, QString());
    }
    if (nombre.isEmpty()) return;
    QStringList clave;
    for (const QString &campo : campos.split(u';', Qt::SkipEmptyParts)) clave << Tabla->FieldByName(campo)->AsString();

    const QByteArray bytes = Path.isEmpty() ? QByteArray() : LeerArchivoImagen(Path);
    auto *conjunto = qobject_cast<TCustomADODataSet *>(Blobtab);
    TADOConnection *conexion = conjunto ? conjunto->Connection() : nullptr;
    if (!conexion) throw EDatabaseError(QStringLiteral("Database not connected"));
    auto *dbImagen = qobject_cast<TDBImage *>(Foto);
    try {
        EnUnidadDeTrabajo(conexion, [&] {
            if (!Blobtab->IsEmpty()) {
                Blobtab->First();
                Blobtab->Delete();
            }
            if (Path.isEmpty()) return;
            Blobtab->Append();
            Blobtab->FieldByName(QStringLiteral("NombreTabla"))->SetAsString(NombreTablaOriginal(nombre));
            Blobtab->FieldByName(QStringLiteral("ClaveTabla"))->SetAsString(clave.join(u'|'));
            Blobtab->FieldByName(QStringLiteral("IdObjeto"))->SetAsString(kFoto);
            Blobtab->FieldByName(QStringLiteral("TipoObjeto"))->SetAsString(kImagen);
            TField *objeto = Blobtab->FieldByName(QStringLiteral("Objeto"));
            // A data-aware control bound to the object takes the picture itself.
            if (!(dbImagen && dbImagen->Field() == objeto && dbImagen->LoadFromBytes(bytes))) objeto->SetAsBytes(bytes);
            Blobtab->Post();
        });
    } catch (...) {
        // The data set shows the rows as they are again.
        try {
            if (Blobtab->State() != TDataSetState::dsBrowse) Blobtab->Cancel();
            Blobtab->Close();
            Blobtab->Open();
        } catch (const std::exception &) {
        }
        throw;
    }
    if (auto *imagen = qobject_cast<TImage *>(Foto); imagen && !Path.isEmpty()) imagen->LoadFromBytes(bytes);
}

void TModuloDatos::GetFotoEnBLOBTAB(const QString &NombreTabla, const QString &ClaveTabla, const QString &IdObjeto,
                                    TImage *Imagen)
{
    if (!Imagen) return;
    Imagen->Clear();
    const std::optional<ObjetoGuardado> objeto = LeerObjeto(NombreTabla, ClaveTabla, IdObjeto);
    if (objeto) Imagen->LoadFromBytes(objeto->bytes);
}
