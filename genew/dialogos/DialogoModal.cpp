#include "genew/dialogos/DialogoModal.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiVentanas.h"
#include "platform/ui/Form.h"

void EscapeCancela(TForm &Dialogo, std::function<void()> Cancelar)
{
    Dialogo.SetKeyPreview(true);
    Dialogo.OnKeyDown = [Cancelar = std::move(Cancelar)](QObject *, int &Key, Qt::KeyboardModifiers) {
        if (Key != Qt::Key_Escape)
            return;
        Key = 0;
        Cancelar();
    };
}

void PrepararDialogoDeLista(TForm &Dialogo, int Ancho, int Alto, int AnchoDefecto, int AltoDefecto)
{
    Dialogo.resize(Ancho != 0 ? Ancho : AnchoDefecto, Alto != 0 ? Alto : AltoDefecto);
    if (fGENEINIC) {
        fGENEINIC->EscalaFormulario(&Dialogo, 96);
        fGENEINIC->ConfigurarAspecto(&Dialogo);
        fGENEINIC->SetInternacionalizacion(&Dialogo, QString());
        if (const QWidget *principal = generuti::FormularioPrincipal()) {
            const int limite = principal->contentsRect().height() - fGENEINIC->ScaleValue(20);
            if (Dialogo.Height() > limite)
                Dialogo.SetHeight(limite);
        }
    }
    CentrarSobrePrincipal(&Dialogo);
}

void RestaurarVentanaRecordada(TForm &Dialogo, int Left, int Top, int Ancho, int Alto,
                               void (*Centrar)(QWidget *))
{
    if (Ancho != 0)
        Dialogo.SetWidth(Ancho);
    if (Alto != 0)
        Dialogo.SetHeight(Alto);
    if (Left != 0 || Top != 0)
        Dialogo.SetBounds(Left, Top, Dialogo.Width(), Dialogo.Height());
    else
        Centrar(&Dialogo);
}
