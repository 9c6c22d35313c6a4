// Duplicating records of keyed tables: a new record that takes the values of another one, a
// field that takes its value in another record, and a document (header and lines) copied under
// a new key. Key positions rely on the tables' layout: the primary key's fields come first, and
// a lines table begins with its header's key followed by its own line field.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/StrConvert.h"

#include <memory>

using namespace genemodu;

namespace {

// A working table on the same database and table as `modelo`, opened; null when it cannot be.
std::unique_ptr<TKRMTable> TablaTrabajo(TModuloDatos &modulo, TKRMTable *modelo)
{
    std::unique_ptr<TKRMTable> tabla(SegundaTabla(&modulo, modelo));
    if (!modulo.AbrirEIniciarTablaOK(tabla.get())) return nullptr;
    return tabla;
}

// The working table on the record of the position's first key values; false when there is no
// such record or the key has more than `maximo` fields.
bool SituarEnPosicion(TKRMTable &tabla, const QString &posicion, int maximo)
{
    const int k = tabla.IndexFieldCount();
    if (k < 1 || k > maximo) return false;
    QList<Variant> valores;
    for (int i = 0; i < k; ++i) valores << Variant(ObtenerElemento(i, posicion, QStringLiteral(";")));
    return tabla.FindKey(valores);
}

// Copies a value into a field by its kind: a time of day as a time, anything else as it is. A
// field that refuses it keeps its value.
void CopiarValor(const TField *origen, TField *destino)
{
    try {
        if (EsCampoHoraDelDia(origen)) destino->SetAsDateTime(StrToTime(TextoPosicion(origen)));
        else destino->SetValue(origen->Value());
    } catch (const std::exception &) {
    }
}

// A new key value into a key field (a time of day read as a time).
void AsignarClave(TField *campo, const QString &valor)
{
    if (EsCampoHoraDelDia(campo)) campo->SetAsDateTime(StrToTime(valor));
    else campo->SetAsString(valor);
}

bool EsCampoClave(const QStringList &claves, const QString &nombre)
{
    return claves.contains(nombre, Qt::CaseInsensitive);
}

} // namespace

void TModuloDatos::AgregarConDuplicacion(TKRMTable *Tabla, const QString &PosicionRegistroDuplicacion)
{
    if (!Tabla) return;
    try {
        const QStringList claves = NombreCamposIndice(Tabla, QString()).split(u';', Qt::SkipEmptyParts);
        std::unique_ptr<TKRMTable> trabajo = TablaTrabajo(*this, Tabla);
        if (!trabajo || !SituarEnPosicion(*trabajo, PosicionRegistroDuplicacion, 6)) return;
        for (TField *origen : trabajo->Fields()) {
            if (EsCampoClave(claves, origen->FieldName())) continue;
            if (TField *destino = Tabla->FindField(origen->FieldName())) CopiarValor(origen, destino);
        }
    } catch (const std::exception &) {
        // the new record keeps what the form gave it
    }
}

void TModuloDatos::DuplicarValorCampo(TKRMTable *Tabla, const QString &Campo, const QString &PosicionRegistroDuplicacion)
{
    if (!Tabla) return;
    try {
        std::unique_ptr<TKRMTable> trabajo = TablaTrabajo(*this, Tabla);
        if (!trabajo || !SituarEnPosicion(*trabajo, PosicionRegistroDuplicacion, 5)) return;
        Tabla->FieldByName(Campo)->SetValue(trabajo->FieldByName(Campo)->Value());
    } catch (const std::exception &) {
        // the field keeps its value
    }
}

QString TModuloDatos::DuplicarCabecerasLineas(TKRMTable *TablaCabecera, TKRMTable *TablaLineas,
                                              const QString &ValorPorDefecto)
{
    return DuplicarCabecerasLineasX(TablaCabecera, QList<TKRMTable *>{TablaLineas}, ValorPorDefecto);
}

QString TModuloDatos::DuplicarCabecerasLineasX(TKRMTable *TablaCabecera, const QList<TKRMTable *> &TablaLineas,
                                               const QString &ValorPorDefecto)
{
    TKRMTable *H = TablaCabecera;
    const int k = H->IndexFieldCount();
    QStringList nuevos;
    const auto propuesta = [this, H](int p) {
        const QString siguiente = QString::number(ContadorLinea(H, 1, -1, -1));
        return siguiente == QLatin1String("0") ? H->Fields().value(p)->AsString() : siguiente;
    };
    if (!NuevaClaveDuplicacion(H->Fields().mid(0, k), ValorPorDefecto, propuesta, nuevos))
        return QStringLiteral("Cancelada");

    const bool responsabilidad = ResponsabilidadDocumentalActivada == QLatin1String("SI");
    CursorEspera cursor;
    std::unique_ptr<TKRMTable> trabajo(SegundaTabla(this, H));
    TBookmark nuevaCabecera;
    try {
        UnidadTrabajo unidad;
        trabajo->Open();
        // The header under the new key.
        QString claveOrigen, claveNueva;
        trabajo->Insert();
        for (int p = 0; p < H->FieldCount(); ++p) {
            const TField *origen = H->Fields()[p];
            TField *destino = trabajo->FindField(origen->FieldName());
            if (!destino) continue;
            if (p < k) {
                AsignarClave(trabajo->Fields()[p], nuevos[p]);
                claveOrigen += origen->AsString() + u'|';
                claveNueva += trabajo->Fields()[p]->AsString() + u'|';
            } else {
                CopiarValor(origen, destino);
            }
        }
        trabajo->Post();
        claveOrigen.chop(1);
        claveNueva.chop(1);
        const QString tablaCabecera = NombreTablaOriginal(H->TableName());
        if (responsabilidad) AsignaResponsabilidadDocumental(tablaCabecera, claveOrigen, tablaCabecera, claveNueva);
        nuevaCabecera = trabajo->GetBookmark();

        // Every line of every lines table, under the new key with its own line field.
        for (TKRMTable *L : TablaLineas) {
            if (!L) continue;
            L->DisableControls();
            struct Controles { TKRMTable *t; ~Controles() { t->EnableControls(); } } controles{L};
            trabajo->Close();
            trabajo->SetDatabaseName(L->DatabaseName());
            trabajo->SetTableName(L->TableName());
            trabajo->Open();
            const QString tablaLineas = NombreTablaOriginal(L->TableName());
            for (L->First(); !L->Eof(); L->Next()) {
                QString origenLinea, nuevaLinea;
                trabajo->Insert();
                for (int p = 0; p < L->FieldCount(); ++p) {
                    const TField *origen = L->Fields()[p];
                    TField *destino = trabajo->FindField(origen->FieldName());
                    if (!destino) continue;
                    if (p < k) {
                        AsignarClave(trabajo->Fields()[p], nuevos[p]);
                        origenLinea += origen->AsString() + u'|';
                        nuevaLinea += trabajo->Fields()[p]->AsString() + u'|';
                    } else {
                        if (p == k) {
                            origenLinea += origen->AsString() + u'|';
                            nuevaLinea += origen->AsString() + u'|';
                        }
                        CopiarValor(origen, destino);
                    }
                }
                trabajo->Post();
                if (responsabilidad) AsignaResponsabilidadDocumental(tablaLineas, origenLinea, tablaLineas, nuevaLinea);
            }
        }
        trabajo->Close();
        unidad.Confirmar();
    } catch (const std::exception &e) {
        try {
            trabajo->Cancel();
        } catch (const std::exception &) {
        }
        return QStringLiteral("Error: ") + ExceptionMessage(e);
    }
    trabajo.reset();
    H->GotoBookmark(nuevaCabecera);
    return QString();
}
