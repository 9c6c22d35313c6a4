// TfFACTIPED: switching between the two ways of choosing and the choice by article and
// quantity, which spreads the quantity to deliver over the customer's pending lines of the
// article by delivery date, with the lots of the whole selection.
#include "sales/Factiped.h"
#include "sales/FactipedComun.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "sales/Factmodu.h"
#include "sales/Pedimodu.h"
#include "warehouse/Almamodu.h"

#include <QToolButton>


// Chooses order lines for one customer and one article and puts them in LTemporal as rows already
// marked for delivery. pbConmutarClick first clears the old selection through ReiniciarSeleccion,
// then either starts the article search at once or returns to choosing by customer.
// pbImportar_PorArticuloCantidadClick asks its questions, fills LTemporal line by line, then
// narrows the orders to those that received a row. When the lots button is enabled, it ends in
// pbVer_LotesClick, which replaces the automatic mark in DatosLotes with one lot list for the
// whole quantity.
void TfFACTIPED::ReiniciarSeleccion()
{
    if (LTemporal->Active()) {
        LTemporal->Close();
        // Filter and range are lifted while the table is closed, so that the emptying does not
        // work on a view narrowed to one order. The filter is switched on again only once the
        // table is empty.
        LTemporal->SetFiltered(false);
        LTemporal->CancelRange();
        LTemporal->Open();
        LTemporal->EmptyTable();
        LTemporal->SetFiltered(true);
    }
    DBGrid1->SetDataSource(nullptr);
    EnlazarLineas();
    ListaPedidoAFiltrar.clear();
    ListaLPedidoAFiltrar.clear();
    if (Pedido->Active()) Pedido->SetFiltered(false);
}

// The checked state of the button decides the mode: checked means article and quantity. The reset
// runs first in both directions, so rows chosen in one mode are not carried into the other.
void TfFACTIPED::pbConmutarClick(QObject *)
{
    ReiniciarSeleccion();
    const bool articulo = pbConmutar->isChecked();
    pbImportar_PorArticuloCantidad->setEnabled(articulo);
    // Without lot control the lots button is left as it was. The import later looks at this
    // enabled state to decide whether to ask for lots.
    if (MDAlmacen && FactipedParametroSI(MDAlmacen->Parametros, "ControlNumeroLote")) pbVer_Lotes->setEnabled(articulo);
    if (articulo) {
        DatosLotes.clear();
        // The mode is stored before the import is called, because that call opens the search
        // immediately. If the user cancels the search, the dialog stays in article mode with
        // nothing loaded.
        Factiped::ModalidadImportacionPedidos = kFactipedArticuloCantidad;
        pbImportar_PorArticuloCantidadClick(pbConmutar);
    } else {
        DatosLotes = kFactipedAutomatico;
        Factiped::ModalidadImportacionPedidos = QStringLiteral("Cliente");
    }
}

// All questions come before the loading starts. It then goes through the pending lines in delivery
// order and gives each one what it still lacks, until the quantity entered is used up.
void TfFACTIPED::pbImportar_PorArticuloCantidadClick(QObject *)
{
    if (!pbConmutar->isChecked()) return;
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CantidadPteEnviar"));
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.MirarRegistroSinTabla"));
    ListaPedidoAFiltrar.clear();
    // The customer reaches the statements only as a whole number.
    const QString cliente = QString::number(CodigoClienteTecleado());
    // Only articles that this customer has on pending lines are offered. A cancelled search gives
    // no array, or an empty one, and ends the import.
    const Variant elegido = BuscarRegistroConFiltro(QStringLiteral("ARTICULO"), 0,
                                                    QStringLiteral("Codigo IN (SELECT DISTINCT(CodigoArticulo) FROM LPEDIDO WHERE CodigoCliente = ")
                                                        + cliente + QStringLiteral(" AND ") + QStringLiteral("Estado = ")
                                                        + Entrecomillar(kFactipedPendiente) + u')',
                                                    QString());
    if (!elegido.isArray() || elegido.count() == 0) return;
    const QString articulo = elegido[0].toString();
    const Variant datos = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("ARTICULO"), articulo, QStringLiteral("Version;Descripcion"));
    if (!datos.isArray()) {
        MensajeSegunSilencio(QStringLiteral("¡No existe el Artículo!"));
        return;
    }
    QString version;
    // The article's own version is the default answer. Without version control the text stays
    // empty, and the query below then takes only lines with an empty or NULL version.
    if (FactipedParametroSI(MDAlmacen->Parametros, "ControlVersion")) {
        version = datos[0].toString();
        PreguntaSegunSilencio(QStringLiteral("Introduzca la Versión del Artículo:"), version);
    }
    QString texto;
    PreguntaSegunSilencio(QStringLiteral("Introduzca la Cantidad a Enviar:"), texto);
    double cantidad = 0;
    // Text that is not a number counts as 0, and a quantity of 0 ends the import. For the packages
    // below, 0 is accepted and the import goes on.
    if (!TryStrToFloat(texto.trimmed(), cantidad)) cantidad = 0;
    if (cantidad == 0) return;
    texto.clear();
    PreguntaSegunSilencio(QStringLiteral("Introduzca el Número de Bultos:"), texto);
    double bultos = 0;
    if (!TryStrToFloat(texto.trimmed(), bultos)) bultos = 0;

    const double pendiente = MDAlmacen->CantidadPteEnviar(articulo, QStringLiteral("CodigoCliente=") + cliente);
    double exceso = 0;
    // Only an explicit "SI" lets the quantity exceed what is pending. Example: 100 entered with 90
    // pending gives exceso = 10, which is added to a line after the spreading.
    if (cantidad > pendiente) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("La cantidad a enviar al cliente es mayor que la pendiente. ¿Desea continuar en cualquier caso?"),
                                  QStringLiteral("NO"), respuesta);
        if (respuesta != QLatin1String("SI")) return;
        exceso = cantidad - pendiente;
    }

    // The destructor lowers m_enCarga however the method is left, by exception too. m_cargando is
    // handled by hand instead, since it has to be off again before the orders are filtered and
    // linked.
    struct EnCarga
    {
        bool &b;
        explicit EnCarga(bool &x) : b(x) { b = true; }
        ~EnCarga() { b = false; }
    } enCarga(m_enCarga);
    m_codigoCliente = CodigoClienteTecleado();
    AbrirPedidos();
    VaciarLineas();
    DBGrid1->SetDataSource(nullptr);
    MostrarProgreso(QStringLiteral("ON"), kFactipedTitulo, QStringLiteral("Leyendo..."), QString());
    const bool soloPrevistos = MDFacturacion && FactipedParametroSI(MDFacturacion->Parametros, "ServirPrevistoPorCantidad");
    double resto = cantidad;
    bool anadida = false;
    Variant ultima;
    m_cargando = true;
    try {
        // A line written without version (NULL) has the empty version.
        TKRMQuery lineas(this);
        lineas.SetSQLText(QStringLiteral("SELECT NumeroRegistro, Linea, CodigoArticulo, Descripcion, FechaEntrega, NumeroOrden  FROM LPEDIDO  "
                                         "WHERE CodigoArticulo = ")
                          + Entrecomillar(articulo) + QStringLiteral("   AND Estado = 'Pendiente'") + QStringLiteral("   AND ISNULL(Version, '') = ")
                          + Entrecomillar(version) + QStringLiteral("   AND CodigoCliente = ") + cliente
                          + QStringLiteral(" ORDER BY FechaEntrega, NumeroRegistro, Linea"));
        if (TModuloDatos::EjecutarQuery(&lineas, QStringLiteral("Silencio"))) {
            // The earliest delivery date is served first, with order number and line settling
            // ties. The loop stops as soon as nothing is left to allocate.
            for (lineas.First(); !lineas.Eof() && resto > 0; lineas.Next()) {
                const int pedido = int(lineas.FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger());
                const int linea = int(lineas.FieldByName(QStringLiteral("Linea"))->AsInteger());
                // When only planned orders may be served, a missing MDPedidos gives an empty
                // state, which does not contain "Previsto", so every line is skipped.
                if (soloPrevistos && !(MDPedidos ? MDPedidos->EstadoGlobalPedido(pedido) : QString()).contains(QLatin1String("Previsto")))
                    continue;
                const double p = MDAlmacen->CantidadPteEnviarPedido(pedido, linea);
                // Each line takes the smaller of its pending quantity and the rest. Example: 100
                // over lines pending 60, 30 and 50 gives 60, 30 and 10. A line with nothing
                // pending takes 0 and gets no row.
                const double parte = p <= 0 ? 0 : qMin(p, resto);
                resto -= parte;
                if (parte <= 0) continue;
                MostrarProgreso(QString(), kFactipedTitulo,
                                QStringLiteral("Leyendo Pedido ") + QString::number(pedido) + QStringLiteral(" Linea ")
                                    + QString::number(linea),
                                QString());
                try {
                    LTemporal->Append();
                    const auto poner = [this](const char *n, const Variant &v) {
                        LTemporal->FieldByName(QString::fromLatin1(n))->SetValue(v);
                    };
                    poner("NumeroRegistro", Variant(pedido));
                    poner("Linea", Variant(linea));
                    poner("VSeleccionado", Variant(kFactipedSi));
                    poner("Cantidad", Variant(parte));
                    // The packages go on the first row stored and the others get 0, so that their
                    // sum stays the number entered. anadida changes only after Post, so a first
                    // row that fails does not use them up.
                    poner("NumeroBultos", Variant(anadida ? 0.0 : bultos));
                    // The small margin absorbs floating-point residue. A line pending 50 that
                    // receives 10 stays "Pendiente"; one pending 30 that receives 30 becomes
                    // "Terminado".
                    poner("Estado", Variant(p <= parte + 0.00001 ? kFactipedTerminado : kFactipedPendiente));
                    poner("CantidadEnviada", Variant(MDAlmacen->CantidadEnviadaPedido(pedido, linea)));
                    for (const char *n : {"NumeroOrden", "FechaEntrega", "CodigoArticulo", "Descripcion"})
                        poner(n, lineas.FieldByName(QString::fromLatin1(n))->Value());
                    LTemporal->Post();
                    anadida = true;
                    // The key of the last stored row is kept so that the excess can find it again
                    // after the loop.
                    ultima = Variant::fromArray({Variant(pedido), Variant(linea)});
                    if (!ListaPedidoAFiltrar.contains(QString::number(pedido))) ListaPedidoAFiltrar << QString::number(pedido);
                } catch (const std::exception &) {
                    FactipedCancelar(LTemporal);
                }
            }
        }
        if (!anadida) {
            MensajeInformacionSegunSilencio(QStringLiteral("¡ No hay pedidos pendientes !"));
        } else if (exceso > 0 && LTemporal->Locate(QStringLiteral("NumeroRegistro;Linea"), ultima)) {
            // The excess the user accepted goes to the last line allocated.
            LTemporal->Edit();
            TField *c = LTemporal->FieldByName(QStringLiteral("Cantidad"));
            // Example: lines pending 60 and 30 with 100 accepted end as 60 and 40. The last line's
            // state needs no change, because its 30 already covered what was pending.
            c->SetAsFloat(c->AsFloat() + exceso);
            LTemporal->Post();
        }
    } catch (...) {
        // Both the permission to add rows and the progress window must be withdrawn before the
        // exception travels on, or they would outlast the failed load.
        m_cargando = false;
        MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
        throw;
    }
    m_cargando = false;
    // Every order that received a row counts as marked, and the same list then limits the orders
    // shown.
    ListaPedidoSeleccionado = ListaPedidoAFiltrar;
    FiltrarPedidos();
    EnlazarLineas();
    MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
    if (Pedido->Active()) Pedido->First();
    // This value remains when the lots button is disabled. Otherwise the call at the end
    // overwrites it with the lots chosen for the whole quantity.
    DatosLotes = kFactipedAutomatico;
    DBGrid1->viewport()->update();
    DBGrid2->viewport()->update();
    if (pbVer_Lotes->isEnabled()) pbVer_LotesClick(pbVer_Lotes);
}

// Adds up the quantities with the link to the orders cut, asks the stock module for lots covering
// that sum, and lets the user edit the proposal.
void TfFACTIPED::pbVer_LotesClick(QObject *)
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.ListaNumerosLote"));
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.MantenimientoLista"));
    if (!LTemporal->Active()) return;
    // Every row of every shown order, whatever the current one.
    LTemporal->SetMasterSource(nullptr);
    double suma = 0;
    QString articulo;
    for (LTemporal->First(); !LTemporal->Eof(); LTemporal->Next()) {
        suma += LTemporal->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
        // The last row's article stands for all of them, which holds because the import by article
        // loads a single one.
        articulo = FactipedTexto(LTemporal, "CodigoArticulo");
    }
    EnlazarLineas();
    DatosLotes = MDAlmacen->ListaNumerosLote(Factiped::CodigoAlmacenImportacionPedidos, articulo, QString(), suma, QStringLiteral("Venta"));
    const QString parametros = QStringLiteral("Titulo=Selección de Numeros de Lote") + kCRLF + QStringLiteral("NumeroCampos=4") + kCRLF
                               + QStringLiteral("DefinicionCampos=NumeroLote,ftString,20;Cantidad,ftFloat,0;FechaCaducidad,ftDateTime,0;"
                                                "CodigoAlmacen,ftString,8;")
                               + kCRLF;
    QString lista = DatosLotes;
    // Fields are separated by ";" in DatosLotes but by "|" in the list dialog, so the separators
    // are swapped on the way in and back on the way out.
    DatosLotes = fGENEINIC->MantenimientoLista(parametros, lista.replace(u';', u'|')).replace(u'|', u';');
}
