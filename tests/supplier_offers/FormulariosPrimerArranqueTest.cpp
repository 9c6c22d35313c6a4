// The request and offer entries on a company whose document tables are not made yet, as on
// the program's first start: the forms make them when they open (the lines' table after its
// header's, which reaches it first), say nothing, and the lines follow their header by key.
#include "OPROOFERPrueba.h"
#include "OPROSOLIPrueba.h"

namespace {

// The tables the company has when the form opens: the document tables dropped, the rest as
// the fixture made them.
template <class Fixture>
class PrimerArranque : public Fixture
{
protected:
    // Every message shown since the form began to open: in the message box or plain.
    QString Mensajes() const { return (this->dialogos + this->simples).join(u'\n'); }

    void SinTablas(std::initializer_list<const char *> tablas)
    {
        for (const char *t : tablas) this->Ejecutar(QStringLiteral("DROP TABLE ") + QString::fromLatin1(t));
        for (const char *t : tablas) ASSERT_FALSE(this->Existe(this->nucleo->Database, QString::fromLatin1(t))) << t;
    }
};

using SolicitudesPrimerArranque = PrimerArranque<FormularioSolicitudes>;
using OfertasPrimerArranque = PrimerArranque<FormularioOfertas>;

TEST_F(SolicitudesPrimerArranque, LaEntradaHaceSusTablasSinMensajesYLasLineasSiguenASuCabecera)
{
    SinTablas({"LSOLICTD", "SOLICTD"});
    dialogos.clear();
    simples.clear();
    forma = new TfOPROSOLI(QCoreApplication::instance());
    EXPECT_TRUE(Mensajes().isEmpty()) << Mensajes().toStdString();
    EXPECT_TRUE(Existe(nucleo->Database, QStringLiteral("SOLICTD")));
    EXPECT_TRUE(Existe(nucleo->Database, QStringLiteral("LSOLICTD")));
    ASSERT_TRUE(forma->Table1->Active());
    ASSERT_TRUE(forma->Table2->Active());

    Solicitud(1);
    Solicitud(2);
    Linea(1, 1, QStringLiteral("Pendiente"));
    Linea(2, 1, QStringLiteral("Pendiente"));
    Linea(2, 2, QStringLiteral("Pendiente"));
    TModuloDatos::RefrescarTabla(forma->Table1);
    forma->Table1->First();
    EXPECT_EQ(forma->Table2->RecordCount(), 1);
    forma->Table1->Next();
    EXPECT_EQ(forma->Table2->RecordCount(), 2);
    EXPECT_EQ(Linea(*forma, "NumeroSolicitud"), QStringLiteral("2"));
    EXPECT_TRUE(Mensajes().isEmpty()) << Mensajes().toStdString();
}

TEST_F(OfertasPrimerArranque, LaEntradaHaceSusTablasSinMensajes)
{
    SinTablas({"LOFERTAP", "OFERTAP"});
    dialogos.clear();
    simples.clear();
    forma = new TfOPROOFER(QCoreApplication::instance());
    EXPECT_TRUE(Mensajes().isEmpty()) << Mensajes().toStdString();
    EXPECT_TRUE(Existe(nucleo->Database, QStringLiteral("OFERTAP")));
    EXPECT_TRUE(Existe(nucleo->Database, QStringLiteral("LOFERTAP")));
    EXPECT_TRUE(forma->Table1->Active());
    EXPECT_TRUE(forma->Table2->Active());
}

} // namespace
