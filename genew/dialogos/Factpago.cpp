// TfFACTPAGO: the controls of the payment forms master and the defaults of a new one.
#include "genew/dialogos/Factpago.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/MaestroControles.h"
#include "platform/db/Field.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace {

// Lays out the data-bound controls of a payment form and fills in the defaults of a new one. The
// constructor builds the controls first, because the key control handed to the template has to
// exist, then sets the switches and starts the master on FPAGO. Controls and table meet through
// DataSource1 and the field names, so ValoresIniciales writes to Table1 and never touches a
// control. This list is shared by the three combos that offer just "SI" and "NO".
const QStringList kFactpagoSiNo{QStringLiteral("SI"), QStringLiteral("NO")};

} // namespace

TfFACTPAGO::TfFACTPAGO(QObject *Owner) : TFormularioMaestro(Owner, TDisposicion::Ficha)
{
    setObjectName(QStringLiteral("fFACTPAGO"));
    CrearControles();
    // CampoClave copies the pointer, so this line has to stay after CrearControles; before it,
    // EditCodigo is still null.
    CampoClave = EditCodigo;
    CodigoPorContador = true;
    ClaveBuscadaYReiniciada = true;
    ClaveDeshabilitadaSinAlta = true;
    IniciarMaestro(QStringLiteral("Maestro de Formas de Pago"), QStringLiteral("FPAGO"));
    DimensionarVentana(480);
}

void TfFACTPAGO::CrearControles()
{
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(4, 4, 4, 4);
    // The grid is created without a parent; addLayout hands it to the window's main layout, which
    // then owns it. PanelControl is not created here, only placed below the fields.
    auto *rejilla = new QGridLayout;
    principal->addLayout(rejilla);
    principal->addWidget(PanelControl);
    // In the calls on this helper the first text is the field name and the second the caption. A
    // caption can be reworded freely, while a field name has to match the table. The helper ends
    // with this method, but the controls live on and are reached through the members.
    TMaestroControles c(this, rejilla, DataSource1);
    EditCodigo = c.Edit(QStringLiteral("Codigo"), QStringLiteral("Código"));
    EditDescripcion = c.Edit(QStringLiteral("Descripcion"), QStringLiteral("Descripción"));
    EditDescripcionAmpliada = c.Memo(QStringLiteral("DescripcionAmpliada"), QStringLiteral("Descripción Ampliada"));
    EditNumeroEfectos = c.Edit(QStringLiteral("NumeroEfectos"), QStringLiteral("Número Efectos"));
    EditDiasPrimero = c.Edit(QStringLiteral("DiasPrimero"), QStringLiteral("Días Primero"));
    EditDiasCadencia = c.Edit(QStringLiteral("DiasCadencia"), QStringLiteral("Días Cadencia"));
    EditDiasNaturales = c.Combo(QStringLiteral("DiasNaturales"), QStringLiteral("Días Naturales"), kFactpagoSiNo, true);
    // The items are the texts the field works with, not mere captions. ValoresIniciales writes
    // "Remesable", so renaming that item here means changing the default there as well.
    EditSituacionEfecto = c.Combo(QStringLiteral("SituacionEfecto"), QStringLiteral("Situación Efecto Cobro"),
                                  {QStringLiteral("Pendiente Aceptar"), QStringLiteral("No Remesable"),
                                   QStringLiteral("Remesable"), QStringLiteral("Impagado")},
                                  true);
    // This list differs from the one for collection: "Iniciativa Propia", the default of a new
    // row, exists only here, and "Remesable" only in the other.
    EditSituacionEfectoPago = c.Combo(QStringLiteral("SituacionEfectoPago"), QStringLiteral("Situación Efecto Pago"),
                                      {QStringLiteral("Pendiente Aceptar"), QStringLiteral("Iniciativa Propia"),
                                       QStringLiteral("Iniciativa Proveedor")},
                                      true);
    // Besides "SI" and "NO" the list offers numbers, so code that reads this field cannot treat it
    // as a plain yes or no.
    EditAFavorLibrado = c.Combo(QStringLiteral("AFavorLibrado"), QStringLiteral("A Favor Librado"),
                                {QStringLiteral("SI"), QStringLiteral("NO"), QStringLiteral("85"), QStringLiteral("75"),
                                 QStringLiteral("60"), QStringLiteral("55"), QStringLiteral("30")},
                                false);
    EditEmitirRecibos = c.Combo(QStringLiteral("EmitirRecibos"), QStringLiteral("Emitir Recibos"), kFactpagoSiNo, true);
    EditVencimientosFactura =
        c.Combo(QStringLiteral("VencimientosFactura"), QStringLiteral("Vencimientos Factura"), kFactpagoSiNo, true);
    // The third value "I" is why this combo has its own list instead of sharing kFactpagoSiNo.
    EditDomiciliacionFactura = c.Combo(QStringLiteral("DomiciliacionFactura"), QStringLiteral("Domiciliación Factura"),
                                       {QStringLiteral("SI"), QStringLiteral("NO"), QStringLiteral("I")}, true);
    EditCodigoPagoFacturae = c.Combo(
        QStringLiteral("CodigoPagoFacturae"), QStringLiteral("Cód.Pago Factura-e"),
        {QStringLiteral("01-Al contado"), QStringLiteral("02-Recibo Domiciliado"), QStringLiteral("03-Recibo"),
         QStringLiteral("04-Transferencia"), QStringLiteral("05-Letra Aceptada"), QStringLiteral("06-Crédito Documentario"),
         QStringLiteral("07-Contrato Adjudicación"), QStringLiteral("08-Letra de cambio"),
         QStringLiteral("09-Pagaré a la Orden"), QStringLiteral("10-Pagaré No a la Orden"), QStringLiteral("11-Cheque"),
         QStringLiteral("12-Reposición"), QStringLiteral("13-Especiales"), QStringLiteral("14-Compensación"),
         QStringLiteral("15-Giro postal"), QStringLiteral("16-Cheque conformado"), QStringLiteral("17-Cheque bancario"),
         QStringLiteral("18-Pago contra reembolso"), QStringLiteral("19-Pago mediante tarjeta")},
        true);
    // "Operacion" is spelled without an accent, unlike the captions. Adding one would make the
    // item differ from rows that already hold the plain spelling.
    EditTipoFechaBase = c.Combo(QStringLiteral("TipoFechaBase"), QStringLiteral("Fecha Base de Cálculo"),
                                {QStringLiteral("Factura"), QStringLiteral("Operacion"), QStringLiteral("Periodo")}, false);
}

void TfFACTPAGO::ValoresIniciales()
{
    // "DiasNaturales" is the one yes/no field that starts at "NO", so it stays outside the loop
    // below. The description, day and count fields, "CodigoPagoFacturae" and "TipoFechaBase" get
    // no value in this method.
    Table1->FieldByName(QStringLiteral("DiasNaturales"))->SetAsString(QStringLiteral("NO"));
    for (const char *campo : {"AFavorLibrado", "EmitirRecibos", "VencimientosFactura", "DomiciliacionFactura"})
        Table1->FieldByName(QLatin1String(campo))->SetAsString(QStringLiteral("SI"));
    Table1->FieldByName(QStringLiteral("SituacionEfecto"))->SetAsString(QStringLiteral("Remesable"));
    Table1->FieldByName(QStringLiteral("SituacionEfectoPago"))->SetAsString(QStringLiteral("Iniciativa Propia"));
}
