// Temporary work tables: the server name of a work table for one owner, instance, workstation,
// connection and user, kept in the register NOMBTTEM of the general database; the copy of an
// opened query's rows into such a table ("Temporal" mode of EjecutarQuery); and the refresh
// of a dataset in place.
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/modulo/GenemoduInterno.h"

#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"

using namespace genemodu;

namespace {

// Passes over the register before giving up when it cannot be written at all.
constexpr int kPasesRegistro = 5;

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

QString TModuloDatos::NombreTablaTemporal(QObject *Sender, int NInstancia)
{
    const QString dueno = Sender && !Sender->objectName().isEmpty() ? Sender->objectName() : QStringLiteral("Unknown");
    const QString largo = QStringLiteral("TEMP_") + DireccionMAC() + u'_' + dueno + u'_' + QString::number(NInstancia)
        + u'_' + generuti::ValorKernel(QStringLiteral("IdProcesoSQL")) + u'_'
        + generuti::ValorKernel(QStringLiteral("CodigoUsuarioActual"));
    const QString general = QStringLiteral("DatabaseGeneral");
    for (int pase = 0; pase < kPasesRegistro; ++pase) {
        const QString leido = EjecutarSentenciaSQL(
            QStringLiteral("SELECT NombreTablaTemporal FROM NOMBTTEM   WHERE NombreTablaTemporalOrg = ") + Entrecomillar(largo),
            general, QString());
        if (EsTextoError(leido)) return QString();
        const QString nombre = PrimeraLinea(leido);
        if (!nombre.isEmpty()) return nombre;
        const int siguiente = PrimeraLinea(EjecutarSentenciaSQL(QStringLiteral("SELECT MAX(Contador) FROM NOMBTTEM"),
                                                                general, QString())).toInt() + 1;
        const QString nuevo = (QStringLiteral("TEMP") + QStringLiteral("%1").arg(siguiente, 6, 10, QLatin1Char('0')) + u'_'
                               + dueno).left(20);
        EjecutarSentenciaSQL(QStringLiteral("INSERT INTO NOMBTTEM VALUES (") + QString::number(siguiente)
                                 + QStringLiteral(", ") + Entrecomillar(largo) + QStringLiteral(", ") + Entrecomillar(nuevo) + u')',
                             general, QStringLiteral("Silenciosa"));
    }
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
