// The offer query opened from the supplier master's selector "Consultas": limited to the
// supplier and the last twelve months up to the end of the month, offered and resolved offers
// both ticked, ordered by offer date.
#include "ConsultasPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/Ccomprov.h"
#include "supplier_offers/OPROCOFE.h"

#include <QApplication>
#include <QPointer>
#include <QRadioButton>

namespace {

class ConsultaOfertasDelProveedor : public Consultas
{
protected:
    void SetUp() override
    {
        Consultas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *t : {"FPAGO", "TRANSPRT", "BANCO", "NALMACEN", "DIRRECEP", "ENTIDAD", "GRANTAB", "CONTACTO", "HOMOPROV",
                              "HOMOARTI", "PAIS"}) {
            // Opened, a missing table is created from the definitions.
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t;
        }
        RegistrarClaseFormulario<TfOPROCOFE>(QStringLiteral("TfOPROCOFE"));
    }
    void TearDown() override
    {
        QList<QPointer<QWidget>> consultas;
        for (QWidget *w : QApplication::allWidgets())
            if (qobject_cast<TfOPROCOFE *>(w)) consultas << w;
        for (const QPointer<QWidget> &w : consultas) delete w.data();
        RegistrarClaseFormulario(QStringLiteral("TfOPROCOFE"), TFabricaFormulario());
        delete maestro.data();
        Consultas::TearDown();
    }

    QPointer<TfCCOMPROV> maestro;
};

TEST_F(ConsultaOfertasDelProveedor, SeAbreLimitadaAlProveedorYOrdenadaPorFecha)
{
    // Offers of supplier 7: an offered one, a resolved one dated before it, one more than a year
    // old; and one of supplier 8.
    OfertaConsulta(1, 7);
    OfertaConsulta(2, 7, QStringLiteral("Resuelta"));
    OfertaConsulta(3, 8);
    OfertaConsulta(4, 7);
    const TDateTime finDeMes = ObtenerFinDeMes(Date());
    const struct
    {
        int numero, dias;
    } fechas[] = {{1, 10}, {2, 200}, {3, 10}, {4, 400}};
    for (const auto &f : fechas)
        Ejecutar(QStringLiteral("UPDATE OFERTAP SET Fecha = '%1' WHERE NumeroOferta = %2")
                     .arg(FormatDateTime(QStringLiteral("yyyy-mm-dd"), finDeMes - f.dias))
                     .arg(f.numero));

    maestro = new TfCCOMPROV(QCoreApplication::instance());
    for (maestro->Table1->First(); !maestro->Table1->Eof(); maestro->Table1->Next())
        if (maestro->Table1->FieldByName(QStringLiteral("Codigo"))->AsInteger() == 7) break;
    ASSERT_EQ(maestro->cbAccesoConsultas->Text(), QStringLiteral("Consulta de Ofertas"));
    dialogos.clear();
    maestro->pbIrAConsultaClick(maestro->pbIrAConsulta);

    TfOPROCOFE *consulta = nullptr;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *c = qobject_cast<TfOPROCOFE *>(w)) consulta = c;
    ASSERT_TRUE(consulta);
    EXPECT_EQ(consulta->EditDesdeProveedor->text(), QStringLiteral("7"));
    EXPECT_EQ(consulta->EditHastaProveedor->text(), QStringLiteral("7"));
    EXPECT_EQ(consulta->EditDesdeFOferta->text(), DateToStr(finDeMes - 365));
    EXPECT_EQ(consulta->EditHastaFOferta->text(), DateToStr(finDeMes));
    EXPECT_TRUE(consulta->Ofertadas->isChecked() && consulta->Resueltas->isChecked());
    EXPECT_TRUE(consulta->PorFechaOferta->isChecked());
    EXPECT_EQ(Filas(*consulta, "NumeroOferta"), (QStringList{"2", "1"}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

} // namespace
