#pragma once
// Registers the agenda's windows with the window registry: frmAgenda, frmAppuntamento
// and frmAttivitaPersonali.

void registerAgendaWindows();
