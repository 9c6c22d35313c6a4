// Temporary work tables: the server name of a work table for one owner, instance, workstation,
// connection and user, kept in the register NOMBTTEM of the general database; the copy of an
// opened query's rows into such a table ("Temporal" mode of EjecutarQuery); clearing the
// current connection's rows; the refresh of a dataset in place; emptying a table; and
// inserting a row whose key is found by trial (bounded).
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/modulo/GenemoduInterno.h"

#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "genew/datos/KRMHelpers.h"

using namespace genemodu;

namespace {

// Passes over the register before giving up when it cannot be written at all.
constexpr int kPasesRegistro = 5;
// Counters another workstation took first, each read again as the next one, before giving up:
// enough for every workstation of a site registering its work tables at the same moment.
constexpr int kContadoresTomados = 100;

QString DireccionMAC()
{
    QString mac;
    if (const auto &direccion = HooksGenemodu().getMACAddress) {
        try {
            mac = direccion(QStringLiteral("SinSeparadores"));
        } catch (const std::exception &) {
            mac.clear();
        }
    }
    return mac.isEmpty() ? QStringLiteral("000000000000") : mac;
}

QString PrimeraLinea(const QString &texto)
{
    return texto.section(QStringLiteral("\r\n"), 0, 0).trimmed();
}

// The column definition of a field of the copied rows.
QString DefinicionColumna(const TField *f)
{
    const QString nombre = f->FieldName();
    QString tipo;
    switch (f->DataType()) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftWideString:
        tipo = QStringLiteral("VARCHAR(%1) DEFAULT ''").arg(qMax(1, f->Size()));
        break;
    case TFieldType::ftSmallint:
        tipo = QStringLiteral("SMALLINT DEFAULT 0");
        break;
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
        tipo = QStringLiteral("INTEGER DEFAULT 0");
        break;
    case TFieldType::ftLargeint:
        tipo = QStringLiteral("BIGINT DEFAULT 0");
        break;
    case TFieldType::ftAutoInc:
        tipo = QStringLiteral("INTEGER IDENTITY(1,1)");
        break;
    case TFieldType::ftDateTime:
    case TFieldType::ftDate:
    case TFieldType::ftTime:
        tipo = QStringLiteral("DATETIME DEFAULT ") + Entrecomillar(generuti::ValorKernel(QStringLiteral("FechaCeroSQL")));
        break;
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
    case TFieldType::ftCurrency:
        tipo = nombre == QLatin1String("Cambio") || nombre.contains(QLatin1String("Factor"))
            ? QStringLiteral("DECIMAL(28,12) DEFAULT 0")
            : QStringLiteral("DECIMAL(28,8) DEFAULT 0");
        break;
    case TFieldType::ftBoolean:
        tipo = QStringLiteral("BIT DEFAULT 0");
        break;
    case TFieldType::ftMemo:
    case TFieldType::ftWideMemo:
    case TFieldType::ftFmtMemo:
        tipo = QStringLiteral("TEXT");
        break;
    case TFieldType::ftBlob:
    case TFieldType::ftGraphic:
    case TFieldType::ftBytes:
    case TFieldType::ftVarBytes:
        tipo = QStringLiteral("IMAGE");
        break;
    default:
        tipo = QStringLiteral("VARCHAR(255) DEFAULT ''");
        break;
    }
    return u'[' + nombre + QStringLiteral("] ") + tipo + (f->Required() ? QString() : QStringLiteral(" NULL"));
}

} // namespace

QString TModuloDatos::NombreTablaTemporal(QObject *Sender, int NInstancia, QString *Motivo)
{
    const QString dueno = Sender && !Sender->objectName().isEmpty() ? Sender->objectName() : QStringLiteral("Unknown");
    const QString largo = QStringLiteral("TEMP_") + DireccionMAC() + u'_' + dueno + u'_' + QString::number(NInstancia)
        + u'_' + generuti::ValorKernel(QStringLiteral("IdProcesoSQL")) + u'_'
        + generuti::ValorKernel(QStringLiteral("CodigoUsuarioActual"));
    const QString general = QStringLiteral("DatabaseGeneral");
    QString motivo = QStringLiteral("El registro de tablas temporales no ha dado ningún nombre.");
    int tomados = 0;
    for (int pase = 0; pase < kPasesRegistro; ++pase) {
        const QString leido = EjecutarSentenciaSQL(
            QStringLiteral("SELECT NombreTablaTemporal FROM NOMBTTEM   WHERE NombreTablaTemporalOrg = ") + Entrecomillar(largo),
            general, QStringLiteral("Silenciosa"));
        if (EsTextoError(leido)) {
            motivo = leido;
            break;
        }
        const QString nombre = PrimeraLinea(leido);
        if (!nombre.isEmpty()) return nombre.left(20);
        const int siguiente = PrimeraLinea(EjecutarSentenciaSQL(QStringLiteral("SELECT MAX(Contador) FROM NOMBTTEM"),
                                                                general, QStringLiteral("Silenciosa"))).toInt() + 1;
        const QString nuevo = (QStringLiteral("TEMP") + QStringLiteral("%1").arg(siguiente, 6, 10, QLatin1Char('0')) + u'_'
                               + dueno).left(20);
        const QString insercion = EjecutarSentenciaSQL(QStringLiteral("INSERT INTO NOMBTTEM VALUES (") + QString::number(siguiente)
                                                           + QStringLiteral(", ") + Entrecomillar(largo) + QStringLiteral(", ")
                                                           + Entrecomillar(nuevo) + u')',
                                                       general, QStringLiteral("Silenciosa"));
        if (insercion.isEmpty()) continue;
        motivo = insercion;
        // Refused because another workstation registered that counter meanwhile: not a pass
        // lost, the next counter is read again.
        const QString otro = EjecutarSentenciaSQL(QStringLiteral("SELECT NombreTablaTemporalOrg FROM NOMBTTEM   WHERE Contador = ")
                                                      + QString::number(siguiente),
                                                  general, QStringLiteral("Silenciosa"));
        if (!EsTextoError(otro) && !PrimeraLinea(otro).isEmpty() && PrimeraLinea(otro) != largo && ++tomados < kContadoresTomados)
            --pase;
    }
    if (Motivo) *Motivo = motivo;
    return QString();
}

bool TModuloDatos::CopiarQueryATemporal(TKRMQuery *Query)
{
    const QString nombre = NombreTablaTemporal(ModuloDatos, 0);
    if (nombre.isEmpty()) return false;
    QStringList columnas;
    for (const TField *f : Query->Fields()) columnas << DefinicionColumna(f);
    const QString sentencia = Query->SQLText();
    const QString general = QStringLiteral("DatabaseGeneral");
    const QString alias = generuti::ValorKernel(QStringLiteral("AliasBaseDatosGeneral"));
    Query->Close();
    EjecutarSentenciaSQL(QStringLiteral("DROP TABLE ") + nombre, general, QStringLiteral("Silenciosa"));
    if (!EjecutarSentenciaSQL(QStringLiteral("CREATE TABLE ") + nombre + QStringLiteral(" (") + columnas.join(QStringLiteral(", "))
                                  + u')',
                              general, QString())
             .isEmpty())
        return false;
    const QString destino = alias + QStringLiteral(".dbo.") + nombre;
    if (!EjecutarSentenciaSQL(QStringLiteral("INSERT INTO ") + destino + u' ' + sentencia, QStringLiteral("Database"), QString())
             .isEmpty())
        return false;
    Query->SetSQLText(QStringLiteral("SELECT * FROM ") + destino);
    Query->Open();
    return true;
}

void TModuloDatos::RefrescarTabla(TDataSet *Tabla, const QString &Modo)
{
    if (!Tabla || Tabla->State() != TDataSetState::dsBrowse) return;
    try {
        if (auto *tabla = qobject_cast<TKRMTable *>(Tabla)) {
            // "Registro": only the row the table stands on is read again in place (a parameters
            // table, whose one row is all that is read from it); the whole table is read again
            // when that row cannot be (gone, out of the range, none current).
            if (Modo == QLatin1String("Registro") && tabla->RefrescarRegistro()) return;
            // A keyed table goes back to its record by key: its window is read again.
            const Variant posicion = ModuloDatos ? ModuloDatos->GetPosicion(tabla) : Variant::null();
            const QList<Variant> claves = tabla->ValoresClave();
            tabla->Close();
            tabla->Open();
            if (ModuloDatos) {
                ModuloDatos->GotoPosicion(tabla, posicion);
            } else if (!claves.isEmpty()) {
                tabla->FindKey(claves);
            }
            return;
        }
        if (Modo != QLatin1String("Apertura/Cierre")) {
            Tabla->Refresh();
            return;
        }
        if (auto *ado = qobject_cast<TCustomADODataSet *>(Tabla)) {
            const TBookmark marca = ado->GetBookmark();
            ado->Requery();
            try {
                if (!marca.isEmpty() && ado->BookmarkValid(marca)) ado->GotoBookmark(marca);
            } catch (const std::exception &) {
                // the record is gone: the dataset stays on its first row
            }
            return;
        }
        Tabla->Close();
        Tabla->Open();
    } catch (const std::exception &) {
        // the dataset keeps whatever state the failed step left it in
    }
}

void TModuloDatos::InicializarDatosTemporales(TKRMTable *Tabla)
{
    if (!Tabla) return;
    RefrescarTabla(Tabla, QString());
    const QString sesion = QString::number(generuti::ValorKernel(QStringLiteral("IdProcesoSQL")).toInt());
    // The rows live where the table does (the temporary tables are in the general database).
    const QString nombre = Tabla->DatabaseName();
    const QString baseDatos = nombre.isEmpty() || nombre == QLatin1String("KRMPDX") ? QStringLiteral("Database") : nombre;
    EjecutarSentenciaSQL(QStringLiteral("DELETE FROM ") + Tabla->TableName() + QStringLiteral("  WHERE IdSesion = ") + sesion,
                         baseDatos, QString());
    Tabla->SetRange({TVarRec(sesion.toInt())}, {TVarRec(sesion.toInt())});
}

void TModuloDatos::VaciarTabla(TKRMTable *Tabla)
{
    if (!Tabla) return;
    if (EnEdicion(Tabla)) Tabla->Cancel();
    try {
        Tabla->EmptyTable();
        return;
    } catch (const std::exception &) {
        // one by one below
    }
    bool incompleta = false;
    try {
        Tabla->First();
        while (!Tabla->Eof()) {
            try {
                Tabla->Delete();
            } catch (const std::exception &) {
                incompleta = true;
                Tabla->Next();
            }
        }
    } catch (const std::exception &) {
        incompleta = true;
    }
    if (incompleta)
        MensajeSegunSilencio(QStringLiteral("¡La tabla ") + Tabla->objectName() + u'(' + Tabla->TableName()
                             + QStringLiteral(") no se ha sido vaciada completamente!"));
}

QString TModuloDatos::DoInsertarRegistro(const QString &SentenciaSQL, const QString &NombreVariable, int ValorInicial,
                                        const QString &Opciones)
{
    const QString maximo = ValorOpcion(Opciones, QStringLiteral("MaxIteraciones="));
    bool esNumero = false;
    int limite = maximo.toInt(&esNumero);
    if (maximo == QLatin1String("Ilimitadas")) limite = -1;
    else if (!esNumero) limite = 100;
    int valor = ValorInicial;
    int intentos = 0;
    QString respuesta;
    for (;;) {
        QString sentencia = SentenciaSQL;
        if (!NombreVariable.isEmpty()) sentencia.replace(NombreVariable, QString::number(valor));
        respuesta = EjecutarSentenciaSQL(sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa,XML"));
        ++intentos;
        if (!respuesta.contains(QLatin1String("PRIMARY KEY")) || intentos >= limite) break;
        ++valor;
    }
    return respuesta.isEmpty() ? QString::number(valor) : respuesta;
}

QString InvertirOrdenBytesHex(const QString &Texto)
{
    QString resultado;
    for (int fin = Texto.size(); fin > 0; fin -= 2) resultado += Texto.mid(qMax(0, fin - 2), fin - qMax(0, fin - 2));
    return resultado;
}
