// TfOCLIOFER: the checks of the route rows of the panel (route header, operations, components
// and alternatives) when a grid column is left and when a row is posted, and the route code's
// rename that follows a route header post.
//
// Every check of the row being edited runs for the column left (or for all columns on a post)
// and shows its own message; a failed check makes the result false but the others still run.
// Codes typed by users reach the statements only as quoted literals or validated integers.
#include "sales/Ocliofer.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "offers/ReglasLineas.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <memory>

namespace {

// The first row of a statement, or none when it finds nothing or fails.
std::unique_ptr<TKRMQuery> Fila(const QString &Sentencia)
{
    std::unique_ptr<TKRMQuery> q = almacen::Abrir(nullptr, Sentencia);
    if (!q || q->Eof()) return nullptr;
    return q;
}

// Whether the table holds a row whose text key Codigo is that code.
bool ExisteCodigo(const char *Tabla, const QString &Codigo)
{
    return !almacen::PrimerValor(QStringLiteral("SELECT Codigo FROM ") + QString::fromLatin1(Tabla) + QStringLiteral(" WHERE Codigo = ")
                                 + almacen::Literal(Codigo))
                .isEmpty();
}

// The first non-empty line of a memo of codes that the table does not hold; empty when all exist.
QString PrimerCodigoInexistente(const char *Tabla, const QString &Memo)
{
    for (QString linea : Memo.split(u'\n')) {
        linea = linea.trimmed();
        if (!linea.isEmpty() && !ExisteCodigo(Tabla, linea)) return linea;
    }
    return QString();
}

// A positive whole number typed as text (a supplier code); 0 when it is not one.
int EnteroPositivo(const QString &Texto)
{
    bool ok = false;
    const int n = Texto.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// Sets a shown (calculated) field without letting a refusal stop the check.
void Mostrar(TDataSet *Tabla, const char *Campo, const QString &Valor)
{
    if (TField *f = Tabla->FindField(QString::fromLatin1(Campo))) {
        try {
            f->SetAsString(Valor);
        } catch (const std::exception &) {
        }
    }
}

// The three key fields shared by a route's rows, as quoted literals joined into a condition.
QString CondicionRuta(const TDataSet *Tabla)
{
    return QStringLiteral("NumeroDocumento = ") + almacen::Literal(TextoCampo(Tabla, QStringLiteral("NumeroDocumento")))
        + QStringLiteral(" AND CodigoArticulo = ") + almacen::Literal(TextoCampo(Tabla, QStringLiteral("CodigoArticulo")))
        + QStringLiteral(" AND CodigoRuta = ") + almacen::Literal(TextoCampo(Tabla, QStringLiteral("CodigoRuta")));
}

} // namespace

TKRMDBGrid *TfOCLIOFER::RejillaRuta(const TDataSet *Tabla) const
{
    if (Tabla == Table12) return DBGrid2;
    if (Tabla == Table13) return DBGrid3;
    if (Tabla == Table14) return DBGrid4;
    return nullptr;
}

bool TfOCLIOFER::ValidacionRutaAuxiliarOK(QObject *Sender)
{
    TKRMTable *tabla = TablaRutaEnEdicion();
    if (!tabla) return true;
    if (pbCancelar && pbCancelar->hasFocus()) return true;
    // A grid: only the column left is checked; a table (or none): the whole row.
    auto *rejilla = qobject_cast<TKRMDBGrid *>(Sender);
    QString columna;
    if (rejilla) {
        const TColumn *c = rejilla->SelectedColumn();
        columna = c ? c->FieldName() : QString();
        if (rejilla == DBGrid2 && columna == QLatin1String("OperacionPERT")) return true;
        if (rejilla != RejillaRuta(tabla)) return true;
    }
    const bool calculados = tabla->AutoCalcFields();
    tabla->SetAutoCalcFields(false);
    bool valida = true;
    try {
        if (tabla == Table11) valida = rejilla ? true : ValidacionCabeceraRutaOK();
        else if (tabla == Table13) valida = ValidacionComponenteRutaOK(rejilla ? columna : QString());
        else valida = ValidacionOperacionRutaOK(tabla, rejilla ? columna : QString());
        valida = ValidacionPickListRutaOK(tabla, rejilla ? columna : QString()) && valida;
    } catch (...) {
        tabla->SetAutoCalcFields(calculados);
        throw;
    }
    tabla->SetAutoCalcFields(calculados);
    return valida;
}

bool TfOCLIOFER::ValidacionCabeceraRutaOK()
{
    bool valida = true;
    // The route belongs to an existing offer line: document "offer/line".
    const QString documento = TextoCampo(Table11, QStringLiteral("NumeroDocumento"));
    const int oferta = EnteroPositivo(documento.section(u'/', 0, 0));
    const int linea = EnteroPositivo(documento.section(u'/', 1, 1));
    if (oferta == 0 || linea == 0 || documento.count(u'/') != 1
        || almacen::PrimerValor(QStringLiteral("SELECT Linea FROM LOFERTA WHERE NumeroOferta = %1 AND Linea = %2").arg(oferta).arg(linea))
               .isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡La Línea de Oferta no existe!"));
        valida = false;
    }
    TField *articulo = Table11->FieldByName(QStringLiteral("CodigoArticulo"));
    const QString codigo = articulo->AsString().trimmed();
    if (!codigo.isEmpty()) {
        if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.ExisteCodigoArticulo"));
        QString resuelto;
        if (MDAlmacen->ExisteCodigoArticulo(codigo, resuelto)) {
            if (resuelto != articulo->AsString()) articulo->SetAsString(resuelto);
            TField *version = Table11->FieldByName(QStringLiteral("Version"));
            if (Table11->State() == TDataSetState::dsInsert && version->AsString().trimmed().isEmpty())
                version->SetAsString(almacen::PrimerValor(QStringLiteral("SELECT Version FROM ARTICULO WHERE Codigo = ") + almacen::Literal(resuelto)));
        } else {
            MensajeSegunSilencio(QStringLiteral("¡El artículo no existe!"));
            valida = false;
        }
    }
    return valida;
}

bool TfOCLIOFER::ValidacionOperacionRutaOK(TKRMTable *Tabla, const QString &Columna)
{
    const bool alternativa = Tabla == Table14;
    const Variant &anteriores = alternativa ? DatosAnteriores14 : DatosAnteriores12;
    const auto paso = [&](const char *campo) { return Columna.isEmpty() || Columna == QLatin1String(campo); };
    const auto cambiado = [&](const char *campo) {
        return Tabla->State() == TDataSetState::dsInsert || !ModuloDatos
            || ModuloDatos->HaCambiadoValorCampo(Tabla, QString::fromLatin1(campo), anteriores);
    };
    bool valida = true;
    // A standard operation copied by its code makes the process and control-plan checks run at once.
    bool despuesDeCodigo = false;

    // V1: the standard operation.
    const QString codigo = TextoCampo(Tabla, QStringLiteral("CodigoOperacion")).trimmed();
    if (paso("CodigoOperacion") && !codigo.isEmpty()) {
        std::unique_ptr<TKRMQuery> op = Fila(
            QStringLiteral("SELECT Tipo, Descripcion, DescripcionAmpliada, CodigoProceso, TiempoPreparacionPrev, TiempoEjecucionPrev, "
                           "UnidadTiempo, Precio, CodigoGama FROM CODIGOOP WHERE Codigo = ")
            + almacen::Literal(codigo));
        if (!op) {
            MensajeSegunSilencio(QStringLiteral("¡No existe el código de operación!"));
            valida = false;
        } else if (!Columna.isEmpty()) {
            // The copied times are hours already: no time-entry conversion while copying.
            const QString modo = SexagesimalOCentesimal;
            SexagesimalOCentesimal = QStringLiteral("Centesimal");
            const auto copiar = [&](const char *origen, const char *destino) {
                const TField *f = op->FindField(QString::fromLatin1(origen));
                TField *d = Tabla->FindField(QString::fromLatin1(destino));
                if (f && d && !f->IsNull()) AsignarValorLeido(d, f->Value());
            };
            try {
                copiar("Tipo", "TipoOperacion");
                copiar("Descripcion", "Descripcion");
                copiar("DescripcionAmpliada", "DescripcionAmpliada");
                copiar("CodigoProceso", "CodigoProceso");
                if (!alternativa) {
                    copiar("TiempoPreparacionPrev", "TiempoPreparacionPrev");
                    copiar("TiempoEjecucionPrev", "TiempoEjecucionPrev");
                    copiar("UnidadTiempo", "UnidadTiempo");
                    copiar("Precio", "Precio");
                }
                copiar("CodigoGama", "CodigoGama");
            } catch (...) {
                SexagesimalOCentesimal = modo;
                throw;
            }
            SexagesimalOCentesimal = modo;
            despuesDeCodigo = true;
        }
    }

    // V2 and V5: the process centre of an internal operation, the supplier of an external one.
    const QString tipo = TextoCampo(Tabla, QStringLiteral("TipoOperacion"));
    const QString proceso = TextoCampo(Tabla, QStringLiteral("CodigoProceso")).trimmed();
    if (paso("CodigoProceso") || despuesDeCodigo) {
        // Only leaving the centre's column itself takes the centre's rate.
        const bool asignar = Columna == QLatin1String("CodigoProceso") && cambiado("CodigoProceso");
        if (tipo == QLatin1String("Interna")) {
            std::unique_ptr<TKRMQuery> centro =
                proceso.isEmpty() ? nullptr : Fila(QStringLiteral("SELECT Descripcion, TarifaCTS FROM PROCESO WHERE Codigo = ") + almacen::Literal(proceso));
            if (!centro) {
                MensajeSegunSilencio(QStringLiteral("¡ No existe el Centro de Proceso !"));
                valida = false;
            } else if (asignar) {
                Mostrar(Tabla, "DescripcionProceso", centro->FieldByName(QStringLiteral("Descripcion"))->AsString());
                Tabla->FieldByName(QStringLiteral("Precio"))->SetAsFloat(centro->FieldByName(QStringLiteral("TarifaCTS"))->AsFloat());
            }
        } else if (tipo == QLatin1String("Externa")) {
            const int proveedor = EnteroPositivo(proceso);
            const QString nombre =
                proveedor == 0 ? QString() : almacen::PrimerValor(QStringLiteral("SELECT Nombre FROM PROVEEDR WHERE Codigo = %1").arg(proveedor));
            const bool existe = proveedor != 0
                && !almacen::PrimerValor(QStringLiteral("SELECT Codigo FROM PROVEEDR WHERE Codigo = %1").arg(proveedor)).isEmpty();
            if (!existe) {
                MensajeSegunSilencio(QStringLiteral("¡ No existe el Proveedor !"));
                valida = false;
            } else if (asignar) {
                Mostrar(Tabla, "DescripcionProceso", nombre);
            }
        }
    }

    // V3: the control plans, one code a line.
    if (paso("CodigoGama") || despuesDeCodigo) {
        const QString falta = PrimerCodigoInexistente("GCNTROL", TextoCampo(Tabla, QStringLiteral("CodigoGama")));
        if (!falta.isEmpty()) {
            MensajeSegunSilencio(QStringLiteral("¡No existe la Gama de Control ") + falta + u'!');
            valida = false;
        }
    }

    // V4: the tools, one code a line.
    if (paso("CodigoUtillaje")) {
        const QString falta = PrimerCodigoInexistente("UTILLAJE", TextoCampo(Tabla, QStringLiteral("CodigoUtillaje")));
        if (!falta.isEmpty()) {
            MensajeSegunSilencio((alternativa ? QStringLiteral("¡No existe el Utilleje ") : QStringLiteral("¡No existe el Utillaje ")) + falta
                                 + u'!');
            valida = false;
        }
    }

    // V6: the operator.
    if (paso("CodigoOperario")) {
        const int operario = Tabla->FieldByName(QStringLiteral("CodigoOperario"))->AsInteger();
        if (operario != 0) {
            std::unique_ptr<TKRMQuery> o = Fila(QStringLiteral("SELECT Nombre FROM OPERARIO WHERE Codigo = %1").arg(operario));
            if (!o) {
                MensajeSegunSilencio(QStringLiteral("¡ No existe el Operario !"));
                valida = false;
            } else {
                Mostrar(Tabla, "NombreOperario", o->FieldByName(QStringLiteral("Nombre"))->AsString());
            }
        }
    }

    // V7: an operation with alternatives keeps its number.
    if (!alternativa && paso("NumeroOperacion") && Tabla->State() == TDataSetState::dsEdit && ModuloDatos
        && ModuloDatos->HaCambiadoValorCampo(Tabla, QStringLiteral("NumeroOperacion"), anteriores)) {
        const int numero = ModuloDatos->ValorAnteriorCampo(QStringLiteral("NumeroOperacion"), anteriores).toInt();
        const Variant anterior = DatosAnteriores12;
        const QString documento = ModuloDatos->ValorAnteriorCampo(QStringLiteral("NumeroDocumento"), anterior);
        const QString articulo = ModuloDatos->ValorAnteriorCampo(QStringLiteral("CodigoArticulo"), anterior);
        const QString ruta = ModuloDatos->ValorAnteriorCampo(QStringLiteral("CodigoRuta"), anterior);
        if (!almacen::PrimerValor(QStringLiteral("SELECT MAX(Linea) FROM OPALTAUX WHERE NumeroDocumento = ") + almacen::Literal(documento)
                                  + QStringLiteral(" AND CodigoArticulo = ") + almacen::Literal(articulo) + QStringLiteral(" AND CodigoRuta = ")
                                  + almacen::Literal(ruta) + QStringLiteral(" AND NumeroOperacion = %1").arg(numero))
                 .isEmpty()) {
            MensajeSegunSilencio(QStringLiteral("Hay Operaciones Alternativas asociadas. Debe eliminarlas antes de cambiar el Número de "
                                                "Operación."));
            valida = false;
        }
    }
    return valida;
}

bool TfOCLIOFER::ValidacionComponenteRutaOK(const QString &Columna)
{
    TKRMTable *tabla = Table13;
    const auto paso = [&](const char *campo) { return Columna.isEmpty() || Columna == QLatin1String(campo); };
    const auto cambiado = [&](const QString &campos) {
        return tabla->State() == TDataSetState::dsInsert || !ModuloDatos || ModuloDatos->HaCambiadoValorCampo(tabla, campos, DatosAnteriores13);
    };
    bool valida = true;

    // V8: the component article (an article that does not exist yet is accepted).
    TField *componente = tabla->FieldByName(QStringLiteral("CodigoComponente"));
    if (paso("CodigoComponente")) {
        const QString codigo = componente->AsString().trimmed();
        QString resuelto;
        bool existe = false;
        if (!codigo.isEmpty()) {
            if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.ExisteCodigoArticulo"));
            existe = MDAlmacen->ExisteCodigoArticulo(codigo, resuelto);
            if (existe && resuelto != componente->AsString()) componente->SetAsString(resuelto);
        }
        if (!Columna.isEmpty() && cambiado(QStringLiteral("CodigoComponente"))) {
            if (codigo.isEmpty()) {
                MensajeSegunSilencio(QStringLiteral("Debe indicar el componente."));
                valida = false;
            } else if (existe) {
                tabla->FieldByName(QStringLiteral("Descripcion"))
                    ->SetAsString(almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ") + almacen::Literal(resuelto)));
                tabla->FieldByName(QStringLiteral("Precio"))->SetAsFloat(MDAlmacen->PrecioMedio(resuelto));
            } else {
                MensajeSegunSilencio(QStringLiteral("No existe el Componente.\r\nSe creará automáticamente cuando la Ruta Auxiliar pase a Ruta."));
            }
        }
    }

    // V9: the component's own route in the same document.
    const QString rutaComponente = TextoCampo(tabla, QStringLiteral("CodigoRutaComponente")).trimmed();
    if (paso("CodigoRutaComponente") && !rutaComponente.isEmpty()
        && almacen::PrimerValor(QStringLiteral("SELECT CodigoRuta FROM RUTAAUX WHERE NumeroDocumento = ")
                                + almacen::Literal(TextoCampo(tabla, QStringLiteral("NumeroDocumento"))) + QStringLiteral(" AND CodigoArticulo = ")
                                + almacen::Literal(componente->AsString()) + QStringLiteral(" AND CodigoRuta = ")
                                + almacen::Literal(TextoCampo(tabla, QStringLiteral("CodigoRutaComponente"))))
               .isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡ No existe la Ruta del Componente !"));
        valida = false;
    }

    // V10: the operation that consumes it, in the same route.
    const int operacion = tabla->FieldByName(QStringLiteral("NumeroOperacion"))->AsInteger();
    if (paso("NumeroOperacion") && operacion != 0) {
        if (almacen::PrimerValor(QStringLiteral("SELECT NumeroOperacion FROM OPERAUX WHERE ") + CondicionRuta(tabla)
                                 + QStringLiteral(" AND NumeroOperacion = %1").arg(operacion))
                .isEmpty()) {
            MensajeSegunSilencio(QStringLiteral("¡ No existe la Operacion !"));
            valida = false;
        } else if (Table12->Active()) {
            Table12->Locate(QStringLiteral("NumeroOperacion"), Variant(operacion));
        }
    }

    // V11: a component without price takes the default price of its type.
    TField *precio = tabla->FieldByName(QStringLiteral("Precio"));
    if (paso("Cantidad") && precio->AsFloat() == 0) {
        double porDefecto = 0;
        try {
            porDefecto = PrecioComponenteRutaAuxiliar(componente->AsString().trimmed(), ParametroOferta("TipoPrecioRutasAuxiliares"));
        } catch (const EAbort &) {
            throw;
        } catch (const ENoDisponible &) {
            throw;
        } catch (const std::exception &) {
            porDefecto = 0;
        }
        if (porDefecto != 0) precio->SetAsFloat(porDefecto);
    }

    // V12: the stored amount follows quantity, price and margin.
    if (cambiado(QStringLiteral("Cantidad;Precio;PorcentajeMargen"))) {
        const double cantidad = tabla->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
        const double margen = tabla->FieldByName(QStringLiteral("PorcentajeMargen"))->AsFloat();
        tabla->FieldByName(QStringLiteral("Importe"))->SetAsFloat(ImporteComponenteRutaAuxiliar(cantidad, precio->AsFloat(), margen));
    }
    return valida;
}

bool TfOCLIOFER::ValidacionPickListRutaOK(TKRMTable *Tabla, const QString &Columna)
{
    // A typed value outside a pick list is refused; an empty one is no typed value.
    TKRMDBGrid *rejilla = RejillaRuta(Tabla);
    return !rejilla || ValidacionPickListsFila(rejilla, Columna, true);
}

void TfOCLIOFER::DBGridColExit(QObject *Sender)
{
    if (!ValidacionRutaAuxiliarOK(Sender)) Abort();
}

void TfOCLIOFER::TableBeforePost(TDataSet *DataSet)
{
    EstadoAnterior = DataSet->State();
    if (!ValidacionRutaAuxiliarOK(DataSet)) Abort();
}

void TfOCLIOFER::Table11BeforeEdit()
{
    if (ModuloDatos) DatosAnteriores11 = ModuloDatos->GuardaValoresAnterioresRegistro(Table11);
}

void TfOCLIOFER::Table11BeforePost()
{
    if (!ValidacionRutaAuxiliarOK(Table11)) Abort();
    // A changed route code renames the rows of that route only (its document, article and old
    // code), in one unit of work with the header's post.
    if (Table11->State() != TDataSetState::dsEdit || !ModuloDatos
        || !ModuloDatos->HaCambiadoValorCampo(Table11, QStringLiteral("CodigoRuta"), DatosAnteriores11))
        return;
    const QString documento = ModuloDatos->ValorAnteriorCampo(QStringLiteral("NumeroDocumento"), DatosAnteriores11);
    const QString articulo = ModuloDatos->ValorAnteriorCampo(QStringLiteral("CodigoArticulo"), DatosAnteriores11);
    const QString anterior = ModuloDatos->ValorAnteriorCampo(QStringLiteral("CodigoRuta"), DatosAnteriores11);
    const QString nuevo = TextoCampo(Table11, QStringLiteral("CodigoRuta"));
    if (!m_renombreRutaPropio) m_renombreRutaPropio = !TransaccionEnCurso && fGENEINIC && fGENEINIC->IniciarTransaccion();
    bool correcto = true;
    for (const char *t : {"OPERAUX", "COMPOAUX", "OPALTAUX"}) {
        const almacen::Respuesta r =
            almacen::Ejecutar(QStringLiteral("UPDATE ") + QString::fromLatin1(t) + QStringLiteral(" SET CodigoRuta = ") + almacen::Literal(nuevo)
                                  + QStringLiteral(" WHERE NumeroDocumento = ") + almacen::Literal(documento) + QStringLiteral(" AND CodigoArticulo = ")
                                  + almacen::Literal(articulo) + QStringLiteral(" AND CodigoRuta = ") + almacen::Literal(anterior),
                              QStringLiteral("Silenciosa"));
        if (almacen::EsFallo(r)) {
            correcto = false;
            break;
        }
    }
    if (correcto) return;
    TerminarRenombreRuta(false);
    if (TransaccionEnCurso) ErrorEnTransaccion = true;
    MensajeSegunSilencio(QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo."));
    Abort();
}

void TfOCLIOFER::TerminarRenombreRuta(bool Grabado)
{
    if (!m_renombreRutaPropio) return;
    m_renombreRutaPropio = false;
    if (!fGENEINIC) return;
    if (Grabado) fGENEINIC->FinalizarTransaccion();
    else fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    // The rows the unit of work renamed or took back are read again.
    for (TKRMTable *t : {Table12, Table13, Table14})
        if (t->Active() && !EnEdicion(t)) TModuloDatos::RefrescarTabla(t);
}
