// TfALMAARTI: the consultations of the current article in every area ("Consultas" and its
// buttons), the supplier-article and customer-article agreement masters, the read-only
// lists of the article's partners and agreements, the control centre in the dashboard
// program and the article sheet.
//
// Consultations are opened by class name through the data module, their boxes filled through
// their named children and their apply action run by name; a class this program does not have
// answers with the kernel's not-available error.
#include "warehouse/Almaarti.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genevdet.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Form.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/ALMALFAR.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QMetaProperty>
#include <QPointer>

namespace {

// The dashboard's article menu, in the program's folder.
const QString kMenuDashboardArticulo = QStringLiteral("Clarimond/MenuArticulo.xml");
const char *const kCentroControl = "Centro de Control";

// One step of filling a consultation: a box takes a value ("=" + the name of the value:
// "codigo", "desde", "hasta", "vacio", "uno"), a box is ticked or a choice selected ("+"),
// or an action of the target runs by name ("!").
struct PasoConsulta
{
    char tipo;
    const char *control;
    const char *valor = nullptr;
};

struct ConsultaArticulo
{
    const char *entrada, *derecho, *clase, *nombre;
    QList<PasoConsulta> pasos;
};

// The document consultations set the article range and the year of dates, then run.
QList<PasoConsulta> Documento(const char *desdeFecha, const char *hastaFecha, QList<PasoConsulta> antes,
                              QList<PasoConsulta> despues)
{
    QList<PasoConsulta> pasos = {{'=', "EditDesdeArticulo", "codigo"},
                                 {'=', "EditHastaArticulo", "codigo"},
                                 {'=', desdeFecha, "desde"},
                                 {'=', hastaFecha, "hasta"}};
    pasos << antes << PasoConsulta{'!', "pbAplicarClick"} << despues;
    return pasos;
}

const QList<ConsultaArticulo> &Consultas()
{
    static const QList<ConsultaArticulo> consultas = {
        {"Seguimiento de Artículos", "Seguimiento de Artículos", "TfALMASART", "fALMASART",
         {{'=', "EditCodigoArticulo", "codigo"}, {'=', "EditDesdeFecha", "desde"}, {'=', "EditHastaFecha", "hasta"},
          {'!', "pbAplicarClick"}}},
        {"Consulta de Existencias", "Consulta de Existencias", "TfALMACEXI", "fALMACEXI",
         {{'=', "EditDesdeArticulo", "codigo"}, {'=', "EditHastaArticulo", "codigo"}, {'!', "pbAplicarClick"}}},
        {"Consulta de Detalle de Ofertas a Cliente", "Consulta de Detalle de Ofertas a Cliente", "TfOCLIDOFE", "fOCLIDOFE",
         Documento("EditDesdeFOferta", "EditHastaFOferta",
                   {{'+', "Solicitadas"}, {'+', "Ofertadas"}, {'+', "Aceptadas"}, {'+', "Denegadas"}, {'+', "Sustituidas"}},
                   {{'+', "PorFechaOferta"}})},
        {"Consulta de Detalle de Pedidos de Cliente", "Consulta de Pedidos de Cliente", "TfPEDIDPED", "fPEDIDPED",
         Documento("EditDesdeFecha", "EditHastaFecha", {},
                   {{'+', "PorFechaEntrega"}, {'+', "Previstos"}, {'+', "Pendientes"}, {'+', "Terminados"}, {'+', "Anulados"}})},
        {"Consulta de Detalle de Albaranes a Cliente", "Consulta de Albaranes", "TfFACTDALB", "fFACTDALB",
         Documento("EditDesdeFAlbaran", "EditHastaFAlbaran", {},
                   {{'+', "PorFechaAlbaran"}, {'+', "Pendientes"}, {'+', "Facturados"}})},
        {"Consulta de Detalle de Ofertas de Proveedor", "Consulta de Detalle de Ofertas de Proveedor", "TfOPRODOFE", "fOPRODOFE",
         Documento("EditDesdeFOferta", "EditHastaFOferta",
                   {{'+', "Ofertadas"}, {'+', "Aceptadas"}, {'+', "Denegadas"}, {'+', "PorFechaOferta"}}, {})},
        {"Consulta de Detalle de Pedidos a Proveedor", "Consulta de Detalle de Pedidos a Proveedor", "TfCCOMDPED", "fCCOMDPED",
         Documento("EditDesdeFecha", "EditHastaFecha", {},
                   {{'+', "PorFechaEntrega"}, {'+', "Previstos"}, {'+', "Pendientes"}, {'+', "Terminados"}})},
        {"Consulta de Detalle de Entradas de Proveedor", "Consulta de Entradas de Proveedor", "TfCCOMCREC", "fCCOMCREC",
         {{'=', "DesdeArticulo", "codigo"}, {'=', "HastaArticulo", "codigo"}, {'=', "DesdeFecha", "desde"},
          {'=', "HastaFecha", "hasta"}, {'+', "PorFechaEntrada"}, {'+', "Pendientes"}, {'+', "Facturados"},
          {'!', "pbAplicarClick"}}},
        {"Simulación de Costos por Pantalla", "Simulación de Costos por Pantalla", "TfPRODVSUP", "fPRODVSUP",
         {{'=', "EditCodigoArticulo", "codigo"}, {'!', "pbAplicarClick"}}},
        {"Consulta de Disponibilidad de Componentes", "Consulta de Disponibilidad de Componentes", "TfPRODCDIS", "fPRODCDIS",
         {{'=', "EditCodigoArticulo", "codigo"}, {'=', "EditCantidad", "uno"}, {'!', "pbAplicarClick"}}},
        {"Operaciones en Curso por Artículo", "Operaciones en Curso por Artículo", "TfPRODOFAR", "fPRODOFAR",
         {{'=', "EditCodigoArticulo", "codigo"}, {'!', "pbAplicarClick"}}},
        {"Arbol de Componentes por Explosión", "Arbol de Componentes por Explosión", "TfPRODOEXP", "fPRODOEXP",
         {{'=', "EditCodigoArticulo", "codigo"}, {'=', "EditCodigoRuta", "vacio"}, {'!', "EditCodigoArticuloClick"}}},
        {"Arbol de Componentes por Implosión", "Arbol de Componentes por Implosión", "TfPRODOIMP", "fPRODOIMP",
         {{'=', "EditCodigoArticulo", "codigo"}, {'=', "EditCodigoRuta", "vacio"}, {'!', "EditCodigoArticuloClick"}}},
    };
    return consultas;
}

// Writes the text into the target's box: its published "Text" when it has one to write (edits,
// look-up boxes), else the line edit's text.
void PonerTexto(QObject *Control, const QString &Texto)
{
    const QMetaObject *meta = Control->metaObject();
    const int indice = meta->indexOfProperty("Text");
    if (indice >= 0 && meta->property(indice).isWritable()) {
        Control->setProperty("Text", Texto);
        return;
    }
    if (auto *linea = qobject_cast<QLineEdit *>(Control)) linea->setText(Texto);
    else Control->setProperty("text", Texto);
}

// The supplier-article (or customer-article) agreement master, as the main window of a
// module program that carries it opens it.
struct MaestroEspecificaciones
{
    const char *campo, *componente, *faltaHabitual, *alta, *imposible;
};

const MaestroEspecificaciones kMaestroProveedor = {
    "CodigoProveedor", "MaestroDeEspecificacionesProveedorArticulo",
    "¡Debe definir previamente un Proveedor Habitual!",
    "No existe el registro en el Maestro de Especificaciones Proveedor-Artículo. Pulse aceptar para darlo de alta.",
    "¡Imposible ejecutar el Maestro de Especificaciones Proveedor-Artículo!. Inténtelo con la aplicación de Cartera de "
    "Compras."};
const MaestroEspecificaciones kMaestroCliente = {
    "CodigoCliente", "MaestroDeEspecificacionesClienteArticulo",
    "¡Debe definir previamente un Cliente Habitual!",
    "No existe el registro en el Maestro de Especificaciones Cliente-Artículo. Pulse aceptar para darlo de alta.",
    "¡Imposible ejecutar el Maestro de Especificaciones Cliente-Artículo!. Inténtelo con la aplicación de Facturación."};

// The click of the main window's item of that exact name, then the record (partner, article)
// on the active form's Table1, appended when missing. False when any step fails.
bool AbrirMaestroEspecificaciones(const MaestroEspecificaciones &m, int Partner, const QString &Codigo)
{
    try {
        QWidget *principal = generuti::FormularioPrincipal();
        QObject *componente = principal ? BuscarComponente(principal, QString::fromLatin1(m.componente), true) : nullptr;
        if (!componente || componente->objectName() != QLatin1String(m.componente)) return false;
        if (auto *item = qobject_cast<TMenuItem *>(componente)) item->Click();
        else if (auto *boton = qobject_cast<QAbstractButton *>(componente)) boton->click();
        else if (!EjecutarMetodoPorNombre(componente, QStringLiteral("Click"), componente)) return false;
        QMdiArea *area = TForm::MDIArea();
        QWidget *activo = area && area->activeSubWindow() ? area->activeSubWindow()->widget() : nullptr;
        auto *tabla = activo ? qobject_cast<TKRMTable *>(BuscarComponente(activo, QStringLiteral("Table1"), false)) : nullptr;
        if (!tabla) return false;
        if (!tabla->FindKey({Variant(Partner), Variant(Codigo)})) {
            MensajeInformacionSegunSilencio(QString::fromUtf8(m.alta));
            tabla->Append();
            tabla->FieldByName(QString::fromLatin1(m.campo))->SetAsInteger(Partner);
            tabla->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(Codigo);
            if (auto *edit = qobject_cast<QWidget *>(BuscarComponente(activo, QStringLiteral("EditCodigoArticulo"), true)))
                edit->setFocus();
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// The article's usual partner must exist; then the master, or the message that it cannot run.
void AccederMaestroEspecificaciones(const MaestroEspecificaciones &m, TDataSet *Articulo)
{
    const int partner = Articulo->FieldByName(QString::fromLatin1(m.campo))->AsInteger();
    if (partner == 0) {
        MensajeSegunSilencio(QString::fromUtf8(m.faltaHabitual));
        return;
    }
    if (!AbrirMaestroEspecificaciones(m, partner, Articulo->FieldByName(QStringLiteral("Codigo"))->AsString()))
        MensajeSegunSilencio(QString::fromUtf8(m.imposible));
}

// The shared detail viewer with a caption, its columns and the rows of a statement on the
// company database, shown modally; a statement that fails leaves it unshown.
void MostrarDetalle(const QString &Titulo, const QString &Columnas, const QString &Sentencia)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TfGENEVDET"));
    fGENEVDET = new TfGENEVDET(QCoreApplication::instance());
    QPointer<TfGENEVDET> detalle = fGENEVDET;
    detalle->setWindowTitle(Titulo);
    detalle->DBGrid1->SetDataSource(nullptr);
    detalle->DBGrid1->Columns().Clear();
    ModuloDatos->AgregarColumnasDBGrid(Columnas, detalle->DBGrid1);
    detalle->QueryDetalle->Close();
    detalle->QueryDetalle->SetDatabaseName(fGENEINIC && fGENEINIC->Database ? fGENEINIC->Database->DatabaseName() : QString());
    detalle->QueryDetalle->SetSQLText(Sentencia);
    try {
        detalle->QueryDetalle->Open();
    } catch (const std::exception &e) {
        delete detalle.data();
        MensajeSegunSilencio(QStringLiteral("¡Imposible ejecutar la sentencia SQL!. Motivo: ") + QString::fromUtf8(e.what()));
        return;
    }
    detalle->DataSource1->SetDataSet(detalle->QueryDetalle);
    detalle->DBGrid1->SetDataSource(detalle->DataSource1);
    detalle->ShowModal();
}

// The article's agreements by partner: the partner's code and name, the partner's
// own code and description of the article, its price, the three discounts and the net price.
QString SentenciaEspecificaciones(const char *Tabla, const char *Partners, const char *Campo, const char *Precio,
                                  const QString &Codigo)
{
    const QString precio = QStringLiteral("E.") + QLatin1String(Precio);
    return QStringLiteral("SELECT E.%1, P.Nombre, E.CodigoAlternativo, E.Descripcion, %2, E.DtoLinea1, E.DtoLinea2, "
                          "E.DtoLinea3, %2 * (1 - ISNULL(E.DtoLinea1, 0) / 100) * (1 - ISNULL(E.DtoLinea2, 0) / 100) "
                          "* (1 - ISNULL(E.DtoLinea3, 0) / 100) AS PrecioNeto FROM %3 E JOIN %4 P ON E.%1 = P.Codigo "
                          "WHERE E.CodigoArticulo = ")
               .arg(QLatin1String(Campo), precio, QLatin1String(Tabla), QLatin1String(Partners))
        + Entrecomillar(Codigo) + QStringLiteral(" ORDER BY E.") + QLatin1String(Campo);
}

} // namespace

void TfALMAARTI::RangoFechasConsultas(TDateTime Hoy, QString &Desde, QString &Hasta)
{
    const TDateTime finDeMes = ObtenerFinDeMes(Hoy);
    Desde = DateToStr(finDeMes - 365);
    Hasta = DateToStr(finDeMes);
}

void TfALMAARTI::PrepararConsultas()
{
    QStringList entradas;
    for (const ConsultaArticulo &c : Consultas()) entradas << QString::fromUtf8(c.entrada);
    cbAccesoConsultas->SetStyle(TComboBoxStyle::csDropDownList);
    cbAccesoConsultas->SetItems(entradas << QString::fromLatin1(kCentroControl));
    cbAccesoConsultas->SetItemIndex(0);
    // A choice of the user opens its consultation at once.
    QObject::connect(cbAccesoConsultas, &QComboBox::activated, this, [this](int) { AbrirConsulta(cbAccesoConsultas->Text()); });
    pbAccederA_Consulta->OnClick = [this](QObject *s) { pbAccederA_ConsultaClick(s); };
    pbVer_SeguimientoArticulo->OnClick = [this](QObject *s) { pbVer_SeguimientoArticuloClick(s); };
    pbVer_ConsultaExistencias->OnClick = [this](QObject *s) { pbVer_ConsultaExistenciasClick(s); };
    pbAccederA_EspecificacionesProveedor->OnClick = [this](QObject *s) { pbAccederA_EspecificacionesProveedorClick(s); };
    pbAccederA_EspecificacionesCliente->OnClick = [this](QObject *s) { pbAccederA_EspecificacionesClienteClick(s); };
    pbVer_EspecificacionesProveedor->OnClick = [this](QObject *s) { pbVer_EspecificacionesProveedorClick(s); };
    pbVer_EspecificacionesCliente->OnClick = [this](QObject *s) { pbVer_EspecificacionesClienteClick(s); };
    pbVer_OtrosClientes->OnClick = [this](QObject *s) { pbVer_OtrosClientesClick(s); };
    pbVer_OtrosProveedores->OnClick = [this](QObject *s) { pbVer_OtrosProveedoresClick(s); };
    pbImprimirFicha->OnClick = [this](QObject *s) { pbImprimirFichaClick(s); };
}

void TfALMAARTI::pbAccederA_ConsultaClick(QObject *)
{
    AbrirConsulta(cbAccesoConsultas->Text());
}

void TfALMAARTI::pbVer_SeguimientoArticuloClick(QObject *)
{
    AbrirConsulta(QString::fromUtf8(Consultas().at(0).entrada));
}

void TfALMAARTI::pbVer_ConsultaExistenciasClick(QObject *)
{
    AbrirConsulta(QString::fromUtf8(Consultas().at(1).entrada));
}

void TfALMAARTI::AbrirConsulta(const QString &Entrada)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    const TField *campo = Table1 && Table1->Active() ? Table1->FindField(QStringLiteral("Codigo")) : nullptr;
    const QString codigo = campo ? campo->AsString() : QString();
    // Without an article on screen there is nothing to consult.
    if (codigo.isEmpty()) return;
    if (Entrada == QLatin1String(kCentroControl)) {
        if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Centro de Control del Artículo")))
            return;
        // The folder is one item of the command line, blanks and all.
        ModuloDatos->MostrarDashboardCM(QStringLiteral("D=\"") + CarpetaPrograma + kMenuDashboardArticulo
                                            + QStringLiteral("\" R=1024x768"),
                                        QStringLiteral("Var?CodigoArticulo=") + codigo);
        return;
    }
    for (const ConsultaArticulo &c : Consultas()) {
        if (Entrada != QString::fromUtf8(c.entrada)) continue;
        if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QString::fromUtf8(c.derecho))) return;
        QWidget *forma = ModuloDatos->LlamarPrograma(QString::fromLatin1(c.clase), QString::fromLatin1(c.nombre));
        if (!forma) return;
        QString desde, hasta;
        RangoFechasConsultas(FechaConsultas != 0 ? FechaConsultas : Date(), desde, hasta);
        bool aplicada = false;
        for (const PasoConsulta &p : c.pasos) {
            const QString nombre = QString::fromLatin1(p.control);
            if (p.tipo == '!') {
                if (!QMetaObject::invokeMethod(forma, p.control, Q_ARG(QObject *, this)))
                    throw ENoDisponible(QString::fromLatin1(c.clase) + u'.' + nombre);
                aplicada = true;
                continue;
            }
            QObject *control = forma->findChild<QObject *>(nombre);
            if (!control) continue;
            if (p.tipo == '+') {
                // Before the apply a choice is only set; after it, it is chosen as the user
                // would, so that the shown rows follow it.
                auto *b = qobject_cast<QAbstractButton *>(control);
                if (!b || b->isChecked()) continue;
                if (aplicada) b->click();
                else b->setChecked(true);
                continue;
            }
            const QString valor = QString::fromLatin1(p.valor);
            PonerTexto(control, valor == QLatin1String("codigo")  ? codigo
                                : valor == QLatin1String("desde") ? desde
                                : valor == QLatin1String("hasta") ? hasta
                                : valor == QLatin1String("uno")   ? QStringLiteral("1")
                                                                  : QString());
        }
        return;
    }
}

void TfALMAARTI::pbAccederA_EspecificacionesProveedorClick(QObject *)
{
    AccederMaestroEspecificaciones(kMaestroProveedor, Table1);
}

void TfALMAARTI::pbAccederA_EspecificacionesClienteClick(QObject *)
{
    AccederMaestroEspecificaciones(kMaestroCliente, Table1);
}

void TfALMAARTI::pbVer_EspecificacionesProveedorClick(QObject *)
{
    const QString codigo = Table1->FieldByName(QStringLiteral("Codigo"))->AsString();
    MostrarDetalle(QStringLiteral("Especificaciones por Proveedor del Artículo: ") + codigo,
                   QStringLiteral("Proveedor,CodigoProveedor,53\r\nNombre,Nombre,150\r\nC.Altertvo,CodigoAlternativo,53\r\n"
                                  "Descripción,Descripcion,150\r\nP.Compra,PrecioCompra,53\r\nD1,DtoLinea1,20\r\n"
                                  "D2,DtoLinea2,20\r\nD3,DtoLinea3,20\r\nP.Neto,PrecioNeto,53"),
                   SentenciaEspecificaciones("PROVARTI", "PROVEEDR", "CodigoProveedor", "PrecioCompra", codigo));
}

void TfALMAARTI::pbVer_EspecificacionesClienteClick(QObject *)
{
    const QString codigo = Table1->FieldByName(QStringLiteral("Codigo"))->AsString();
    MostrarDetalle(QStringLiteral("Especificaciones por Cliente del Artículo: ") + codigo,
                   QStringLiteral("Cliente,CodigoCliente,53\r\nNombre,Nombre,150\r\nC.Altertvo,CodigoAlternativo,53\r\n"
                                  "Descripción,Descripcion,150\r\nP.Venta,PrecioVenta,53\r\nD1,DtoLinea1,20\r\n"
                                  "D2,DtoLinea2,20\r\nD3,DtoLinea3,20\r\nP.Neto,PrecioNeto,53"),
                   SentenciaEspecificaciones("CLIEARTI", "CLIENTE", "CodigoCliente", "PrecioVenta", codigo));
}

void TfALMAARTI::pbVer_OtrosProveedoresClick(QObject *)
{
    const QString codigo = Table1->FieldByName(QStringLiteral("Codigo"))->AsString();
    MostrarDetalle(QStringLiteral("Proveedores del Artículo: ") + codigo, QStringLiteral("Código,Codigo,53\r\nNombre,Nombre,240"),
                   QStringLiteral("SELECT Codigo, Nombre FROM PROVEEDR WHERE Codigo IN (SELECT CodigoProveedor FROM LENTRADA "
                                  "WHERE CodigoArticulo = ")
                       + Entrecomillar(codigo) + QStringLiteral(") ORDER BY Codigo"));
}

void TfALMAARTI::pbVer_OtrosClientesClick(QObject *)
{
    const QString codigo = Table1->FieldByName(QStringLiteral("Codigo"))->AsString();
    MostrarDetalle(QStringLiteral("Clientes del Artículo: ") + codigo, QStringLiteral("Código,Codigo,53\r\nNombre,Nombre,240"),
                   QStringLiteral("SELECT Codigo, Nombre FROM CLIENTE WHERE Codigo IN (SELECT CodigoCuenta FROM MOVIMTO "
                                  "WHERE CodigoArticulo = ")
                       + Entrecomillar(codigo) + QStringLiteral(" AND TipoMovimiento = 'SV') ORDER BY Codigo"));
}

void TfALMAARTI::pbImprimirFichaClick(QObject *)
{
    const QString codigo = Table1->FieldByName(QStringLiteral("Codigo"))->AsString();
    FichasDesdeArticulo = codigo;
    FichasHastaArticulo = codigo;
    ImprimirDirectamente = false;
    if (!ModuloDatos
        || !ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Listado de Fichas de Artículos")))
        return;
    (new TfALMALFAR(QCoreApplication::instance()))->Show();
}
