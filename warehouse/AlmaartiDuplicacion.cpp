// TfALMAARTI: duplicating the current article under a new code. The database copies the
// article row and its rows of descriptions, warehouses, tariffs, equivalents, eco-tax articles
// and analysis groups in one unit of work: either every copy is made or none. Technical data,
// the photograph and the other files stay with the original.
#include "warehouse/Almaarti.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

namespace {

struct TCopia
{
    const char *tabla;
    const char *clave; // the column that takes the new code
    const char *condicion; // the rows copied, before the quoted old code
};

const TCopia kCopias[] = {
    {"ARTICULO", "Codigo", "Codigo = "},
    {"DESARTIC", "CodigoArticulo", "CodigoArticulo = "},
    {"ALMACEN", "CodigoArticulo", "CodigoArticulo = "},
    {"TARIFA", "CodigoArticulo", "CodigoArticulo = "},
    {"EQVARTIC", "CodigoArticulo", "CodigoArticulo = "},
    {"ECOARTIC", "CodigoArticulo", "CodigoArticulo = "},
    {"GRANTAB", "ClaveTabla", "NombreTabla = 'ARTICULO' AND ClaveTabla = "},
};

// The text after the core data module's "Motivo: ", which is the server's own.
QString MotivoServidor(const QString &Resultado)
{
    const QString marca = QStringLiteral("Motivo: ");
    const qsizetype i = Resultado.indexOf(marca);
    return i < 0 ? Resultado : Resultado.mid(i + marca.size());
}

// The statement that copies the rows of the condition under the new code: the table's columns,
// and the same list with the key column's name replaced by the new code.
QString SentenciaCopia(const QString &Tabla, const QString &Clave, const QString &Condicion, const QString &CodigoNuevo)
{
    const QString columnas = ModuloDatos ? ModuloDatos->GetClausulaSELECTTabla(Tabla, QString()) : QString();
    // The key column's name becomes the new code: the list is wrapped in commas so that only a
    // whole name matches.
    QString valores = u',' + columnas + u',';
    valores.replace(u',' + Clave + u',', u',' + Entrecomillar(CodigoNuevo) + u',');
    valores = valores.mid(1, valores.size() - 2);
    return QStringLiteral("INSERT INTO ") + Tabla + u'(' + columnas + QStringLiteral(") ") + QStringLiteral("SELECT ")
        + valores + QStringLiteral(" FROM ") + Tabla + QStringLiteral(" WHERE ") + Condicion;
}

} // namespace

void TfALMAARTI::pbDuplicarClick(QObject *)
{
    if (!Table1 || !Table1->Active() || Table1->IsEmpty()) return;
    const QString codigoActual = Table1->FieldByName(QStringLiteral("Codigo"))->AsString();
    EstaDuplicando = true;
    QString codigoNuevo = codigoActual;
    PreguntaSegunSilencio(QStringLiteral("Introduzca el nuevo Código de Artículo"), codigoNuevo);
    // An empty code names no article: nothing is copied.
    if (codigoNuevo.trimmed().isEmpty()) {
        EstaDuplicando = false;
        return;
    }
    if (ModuloDatos && ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("ARTICULO"), codigoNuevo, QString())) {
        MensajeSegunSilencio(QStringLiteral("¡El Artículo ") + codigoNuevo + QStringLiteral(" ya existe!"));
        EstaDuplicando = false;
        return;
    }
    QString motivo;
    {
        MostrarProgreso(QStringLiteral("ON"), QStringLiteral("Duplicación de artículo"), QStringLiteral("Duplicando..."),
                        QString());
        // Whatever happens from here on, the progress window closes and the checks come back.
        struct TFinDuplicacion
        {
            bool &duplicando;
            ~TFinDuplicacion()
            {
                MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
                duplicando = false;
            }
        } fin{EstaDuplicando};

        // Every copy in one unit of work: the caller's, or this duplication's own.
        const bool propia = !TransaccionEnCurso && !ErrorEnTransaccion && fGENEINIC;
        if (propia && !fGENEINIC->IniciarTransaccion()) motivo = QStringLiteral("-");
        try {
            for (const TCopia &c : kCopias) {
                if (!motivo.isEmpty()) break;
                const QString sql = SentenciaCopia(QString::fromLatin1(c.tabla), QString::fromLatin1(c.clave),
                                                   QString::fromLatin1(c.condicion) + Entrecomillar(codigoActual), codigoNuevo);
                bool fallida = false;
                const QString resultado =
                    TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
                if (fallida) motivo = MotivoServidor(resultado);
            }
        } catch (const std::exception &e) {
            motivo = ExceptionMessage(e);
            if (motivo.isEmpty()) motivo = QStringLiteral("-");
        }
        if (propia) {
            if (motivo.isEmpty() && !fGENEINIC->FinalizarTransaccion()) motivo = QStringLiteral("-");
            if (!motivo.isEmpty()) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        } else if (!motivo.isEmpty()) {
            ErrorEnTransaccion = TransaccionEnCurso;
        }

        if (fGENEINIC) fGENEINIC->RefrescarTablasForm(this, QStringLiteral("Apertura/Cierre"));
        Table1->FindKey({Variant(motivo.isEmpty() ? codigoNuevo : codigoActual)});
    }
    if (!motivo.isEmpty())
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible duplicar el artículo! Motivo: ") + motivo);
}
