// Duplicating a document shown through queries: the header row and every line row written
// again with INSERT statements under the new key, in one unit of work.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

#include <stdexcept>

using namespace genemodu;

namespace {

// The statement failed: its reason leaves the copy.
class EDuplicacion : public std::runtime_error
{
public:
    explicit EDuplicacion(const QString &motivo) : std::runtime_error(motivo.toStdString()) {}
};

const QString kMotivo = QStringLiteral("Motivo: ");

// Writes the current row of `datos` into `tabla` with the new key in its first fields; the key
// texts of the source and the copy (each value followed by "|", the line field included when
// `conLinea`).
void InsertarFila(TDataSet &datos, const QString &tabla, const QStringList &nuevos, bool conLinea,
                  QString &claveOrigen, QString &claveNueva)
{
    const int k = int(nuevos.size());
    QStringList columnas, valores;
    int p = 0;
    for (const TField *campo : datos.Fields()) {
        if (campo->FieldKind() != TFieldKind::fkData) continue;
        columnas << campo->FieldName();
        if (p < k) {
            valores << Entrecomillar(nuevos[p]);
            claveOrigen += campo->AsString() + u'|';
            claveNueva += nuevos[p] + u'|';
        } else {
            if (p == k && conLinea) {
                claveOrigen += campo->AsString() + u'|';
                claveNueva += campo->AsString() + u'|';
            }
            valores << ConvertirVariantEnTexto(campo->Value(), QString());
        }
        ++p;
    }
    const QString r = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (")
                                                             + columnas.join(QStringLiteral(", ")) + QStringLiteral(") ")
                                                             + QStringLiteral("  VALUES (") + valores.join(QStringLiteral(", "))
                                                             + QStringLiteral(") "),
                                                         QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    if (!r.isEmpty()) {
        const qsizetype motivo = r.indexOf(kMotivo);
        throw EDuplicacion(motivo < 0 ? r : r.mid(motivo + kMotivo.size()));
    }
}

} // namespace

void TModuloDatos::AgregarConDuplicacion(TKRMQuery *Tabla, const QString &PosicionRegistroDuplicacion)
{
    if (!Tabla) return;
    try {
        const QString tabla = ObtenerTablaPrincipalSQL(Tabla->SQLText());
        const QStringList claves = NombreCamposIndice(tabla, QString()).split(u';', Qt::SkipEmptyParts);
        if (tabla.isEmpty() || claves.isEmpty()) return;
        const QStringList columnas = NombreCamposTabla(tabla, QString()).split(u';', Qt::SkipEmptyParts);
        QStringList condiciones;
        for (int i = 0; i < claves.size(); ++i)
            condiciones << claves[i] + QStringLiteral(" = ")
                    + Entrecomillar(ObtenerElemento(i, PosicionRegistroDuplicacion, QStringLiteral(";")));
        TKRMQuery consulta(this);
        consulta.SetSQLText(QStringLiteral("SELECT ") + columnas.join(u',') + QStringLiteral(" FROM ") + tabla
                            + QStringLiteral("  WHERE ") + condiciones.join(QStringLiteral(" AND ")));
        if (!EjecutarQuery(&consulta, QStringLiteral("Open,Silencio")) || consulta.IsEmpty()) return;
        for (int i = int(claves.size()); i < columnas.size(); ++i) {
            const TField *origen = consulta.FindField(columnas[i]);
            TField *destino = Tabla->FindField(columnas[i]);
            if (!origen || !destino) continue;
            try {
                destino->SetAsString(origen->AsString());
            } catch (const std::exception &) {
            }
        }
    } catch (const std::exception &) {
        // the new record keeps what the form gave it
    }
}

QString TModuloDatos::DuplicarCabecerasLineas(TKRMQuery *TablaCabecera, TKRMQuery *TablaLineas,
                                              const QString &ValorPorDefecto)
{
    return DuplicarCabecerasLineasX(TablaCabecera, QList<TKRMQuery *>{TablaLineas}, ValorPorDefecto);
}

QString TModuloDatos::DuplicarCabecerasLineasX(TKRMQuery *TablaCabecera, const QList<TKRMQuery *> &TablaLineas,
                                               const QString &ValorPorDefecto)
{
    TKRMQuery *H = TablaCabecera;
    const QString tabla = ObtenerTablaPrincipalSQL(H->SQLText());
    const int k = NumeroCamposIndice(tabla, QString());
    QList<TField *> camposClave;
    for (TField *f : H->Fields())
        if (f->FieldKind() == TFieldKind::fkData && camposClave.size() < k) camposClave << f;
    QStringList nuevos;
    const auto propuesta = [this, &tabla, &camposClave](int p) {
        const QString siguiente = QString::number(ContadorLinea(tabla, 1));
        return siguiente == QLatin1String("0") ? camposClave.value(p)->AsString() : siguiente;
    };
    if (!NuevaClaveDuplicacion(camposClave, ValorPorDefecto, propuesta, nuevos)) return QStringLiteral("Cancelada");

    const bool responsabilidad = ResponsabilidadDocumentalActivada == QLatin1String("SI");
    CursorEspera cursor;
    try {
        UnidadTrabajo unidad;
        QString claveOrigen, claveNueva;
        InsertarFila(*H, tabla, nuevos, false, claveOrigen, claveNueva);
        if (responsabilidad) AsignaResponsabilidadDocumental(tabla, claveOrigen, tabla, claveNueva);
        for (TKRMQuery *L : TablaLineas) {
            if (!L) continue;
            const QString tablaLineas = ObtenerTablaPrincipalSQL(L->SQLText());
            for (L->First(); !L->Eof(); L->Next()) {
                QString origenLinea, nuevaLinea;
                InsertarFila(*L, tablaLineas, nuevos, true, origenLinea, nuevaLinea);
                if (responsabilidad)
                    AsignaResponsabilidadDocumental(tablaLineas, origenLinea, tablaLineas, nuevaLinea);
            }
        }
        unidad.Confirmar();
    } catch (const std::exception &e) {
        return QStringLiteral("Error: ") + ExceptionMessage(e);
    }
    return QString();
}
