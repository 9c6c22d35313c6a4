#pragma once
// Stepping through the records of an entry form with its edge notices.
class TDataSet;

// One record back; at the beginning the notice "Está Vd. en el primer registro".
void RegistroAnterior(TDataSet *Tabla);
// One record on; at the end the notice "Está Vd. en el último registro".
void RegistroSiguiente(TDataSet *Tabla);
