<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Catalogue</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Configuration</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Eintrag</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;as...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Import Contacts...</source>
        <translation>Kontakte &amp;importieren...</translation>
    </message>
    <message>
        <source>&amp;Export Calendar...</source>
        <translation>Kalender &amp;exportieren...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Configure</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>E&amp;dit</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>Hin&amp;zufügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Statistics</source>
        <translation>&amp;Statistik</translation>
    </message>
    <message>
        <source>&amp;Overview</source>
        <translation>&amp;Übersicht</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber Datelark</translation>
    </message>
    <message>
        <source>Datelark</source>
        <translation>Datelark</translation>
    </message>
    <message>
        <source>There is no more room
to place a new entry.</source>
        <translation>Für einen neuen Eintrag
ist kein Platz mehr.</translation>
    </message>
    <message>
        <source>You must select an entry before editing it.</source>
        <translation>Wählen Sie zuerst den Eintrag, den Sie ändern möchten.</translation>
    </message>
    <message>
        <source>Could not put entry in list</source>
        <translation>Der Eintrag konnte nicht in die Liste aufgenommen werden</translation>
    </message>
    <message>
        <source>You must select an entry before deleting it.</source>
        <translation>Wählen Sie zuerst den Eintrag, den Sie löschen möchten.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this entry?</source>
        <translation>Möchten Sie diesen Eintrag wirklich löschen?</translation>
    </message>
    <message>
        <source>Datelark - Delete</source>
        <translation>Datelark - Löschen</translation>
    </message>
    <message>
        <source>You must select an entry before viewing its statistics.</source>
        <translation>Wählen Sie zuerst den Eintrag, dessen Statistik Sie sehen möchten.</translation>
    </message>
    <message>
        <source>Could not update entry data.</source>
        <translation>Die Daten des Eintrags konnten nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>Datelark - Information</source>
        <translation>Datelark - Information</translation>
    </message>
    <message>
        <source>File has not been saved.
Save it now?</source>
        <translation>Die Datei wurde nicht gespeichert.
Jetzt speichern?</translation>
    </message>
    <message>
        <source>Could not suspend timer!</source>
        <translation>Der Zeitgeber konnte nicht angehalten werden!</translation>
    </message>
    <message>
        <source>Could not set timer!</source>
        <translation>Der Zeitgeber konnte nicht gestellt werden!</translation>
    </message>
    <message>
        <source>Datelark - Error</source>
        <translation>Datelark - Fehler</translation>
    </message>
    <message>
        <source>Datelark - Validation Error</source>
        <translation>Datelark - Ungültige Eingabe</translation>
    </message>
    <message>
        <source>You must select an event before viewing its statistics.</source>
        <translation>Wählen Sie zuerst das Ereignis, dessen Statistik Sie sehen möchten.</translation>
    </message>
    <message>
        <source>The entry of this event is no longer in the book.</source>
        <translation>Der Eintrag dieses Ereignisses ist nicht mehr im Buch.</translation>
    </message>
    <message>
        <source>Impossible Entry Type</source>
        <translation>Unmögliche Eintragsart</translation>
    </message>
    <message>
        <source>%1 Help</source>
        <translation>%1-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>C&amp;onfigure</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>De&amp;lete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>List Of Current Entries</source>
        <translation>Liste der Einträge</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Wird gestartet</translation>
    </message>
    <message>
        <source>&amp;Female</source>
        <translation>&amp;Frau</translation>
    </message>
    <message>
        <source>&amp;Male</source>
        <translation>&amp;Mann</translation>
    </message>
    <message>
        <source>&amp;Current person</source>
        <translation>&amp;Aktuell</translation>
    </message>
    <message>
        <source>&amp;Historical person</source>
        <translation>&amp;Historisch</translation>
    </message>
    <message>
        <source>&amp;Anniversary</source>
        <translation>&amp;Jahrestag</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>Geschlecht</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Vorname</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Nachname</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Birth Date</source>
        <translation>Geburtsdatum</translation>
    </message>
    <message>
        <source>Entry Type</source>
        <translation>Eintragsart</translation>
    </message>
    <message>
        <source>Yearly Notes</source>
        <translation>Jährliche Notizen</translation>
    </message>
    <message>
        <source>Update yearly notes:</source>
        <translation>Notizen ändern:</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Today...</source>
        <translation>Heute ...</translation>
    </message>
    <message>
        <source>On next birthday...</source>
        <translation>Am nächsten Geburtstag ...</translation>
    </message>
    <message>
        <source>Notify Current</source>
        <translation>Aktuelle melden</translation>
    </message>
    <message>
        <source>Notify Historical</source>
        <translation>Historische melden</translation>
    </message>
    <message>
        <source>Notify Anniversaries</source>
        <translation>Jahrestage melden</translation>
    </message>
    <message>
        <source>Sundays</source>
        <translation>Sonntags</translation>
    </message>
    <message>
        <source>Mondays</source>
        <translation>Montags</translation>
    </message>
    <message>
        <source>Tuesdays</source>
        <translation>Dienstags</translation>
    </message>
    <message>
        <source>Wednesdays</source>
        <translation>Mittwochs</translation>
    </message>
    <message>
        <source>Thursdays</source>
        <translation>Donnerstags</translation>
    </message>
    <message>
        <source>Fridays</source>
        <translation>Freitags</translation>
    </message>
    <message>
        <source>Saturdays</source>
        <translation>Samstags</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message>
        <source>Notify me ...</source>
        <translation>Erinnern ...</translation>
    </message>
    <message>
        <source>days in advance</source>
        <translation>Tage vorher</translation>
    </message>
    <message>
        <source>at</source>
        <translation>um</translation>
    </message>
    <message>
        <source>only on ...</source>
        <translation>nur ...</translation>
    </message>
    <message>
        <source>Life expectancy</source>
        <translation>Lebenserwartung</translation>
    </message>
    <message>
        <source>Females at age...</source>
        <translation>Frauen mit ...</translation>
    </message>
    <message>
        <source>Males at age...</source>
        <translation>Männer mit ...</translation>
    </message>
    <message>
        <source>birth</source>
        <translation>Geburt</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Quelle:</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Questions And Suggestions</source>
        <translation>Fragen und Anregungen</translation>
    </message>
    <message>
        <source>These events fell while no check ran:</source>
        <translation>Diese Tage fielen in eine Zeit ohne Prüfung:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Datelark - Information Edit</source>
        <translation>Datelark - Eintrag bearbeiten</translation>
    </message>
    <message>
        <source>Datelark - Configuration</source>
        <translation>Datelark - Einstellungen</translation>
    </message>
    <message>
        <source>Datelark - Statistical Information</source>
        <translation>Datelark - Statistik</translation>
    </message>
    <message>
        <source>Datelark - About</source>
        <translation>Datelark - Über</translation>
    </message>
    <message>
        <source>Missed while Datelark was closed</source>
        <translation>Verpasst, während Datelark geschlossen war</translation>
    </message>
    <message>
        <source>Datelark - Import Contacts</source>
        <translation>Datelark - Kontakte importieren</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>Remind me tomorrow</source>
        <translation>Morgen erneut erinnern</translation>
    </message>
    <message>
        <source>&amp;Remind me tomorrow</source>
        <translation>&amp;Morgen erneut erinnern</translation>
    </message>
    <message>
        <source>Start at &amp;Login</source>
        <translation>Bei der &amp;Anmeldung starten</translation>
    </message>
    <message>
        <source>Remind Again on the &amp;Day</source>
        <translation>Am &amp;Tag erneut erinnern</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Februar</translation>
    </message>
    <message>
        <source>March</source>
        <translation>März</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dezember</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>Aquarius</source>
        <translation>Wassermann</translation>
    </message>
    <message>
        <source>Pisces</source>
        <translation>Fische</translation>
    </message>
    <message>
        <source>Aries</source>
        <translation>Widder</translation>
    </message>
    <message>
        <source>Taurus</source>
        <translation>Stier</translation>
    </message>
    <message>
        <source>Gemini</source>
        <translation>Zwillinge</translation>
    </message>
    <message>
        <source>Cancer</source>
        <translation>Krebs</translation>
    </message>
    <message>
        <source>Leo</source>
        <translation>Löwe</translation>
    </message>
    <message>
        <source>Virgo</source>
        <translation>Jungfrau</translation>
    </message>
    <message>
        <source>Libra</source>
        <translation>Waage</translation>
    </message>
    <message>
        <source>Scorpio</source>
        <translation>Skorpion</translation>
    </message>
    <message>
        <source>Sagittarius</source>
        <translation>Schütze</translation>
    </message>
    <message>
        <source>Capricorn</source>
        <translation>Steinbock</translation>
    </message>
    <message>
        <source>Anniversary</source>
        <translation>Jahrestag</translation>
    </message>
    <message>
        <source>Specific</source>
        <translation>Speziell</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Anniversary Date</source>
        <translation>Datum des Jahrestags</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <source>Historical</source>
        <translation>Historisch</translation>
    </message>
    <message>
        <source>Could not read last time check.</source>
        <translation>Die Zeit der letzten Prüfung konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Next check in %2.2ld:%2.2ld:%2.2ld.</source>
        <translation>Nächste Prüfung in %2.2ld:%2.2ld:%2.2ld.</translation>
    </message>
    <message>
        <source>-- Done Checking --</source>
        <translation>-- Prüfung beendet --</translation>
    </message>
    <message>
        <source>Checking %.*s %.*s</source>
        <translation>Prüfe %.*s %.*s</translation>
    </message>
    <message>
        <source>&amp;Hide %1</source>
        <translation>%1 &amp;verbergen</translation>
    </message>
    <message>
        <source>&amp;Show %1</source>
        <translation>%1 &amp;zeigen</translation>
    </message>
    <message>
        <source>The file
%1
was removed or renamed by another program.
This book is kept: Save writes it again.</source>
        <translation>Die Datei
%1
wurde von einem anderen Programm entfernt oder umbenannt.
Dieses Buch bleibt erhalten: Speichern schreibt es erneut.</translation>
    </message>
    <message>
        <source>The file
%1
was changed by another program and cannot be read: %2.
This book is kept: Save writes it again.</source>
        <translation>Die Datei
%1
wurde von einem anderen Programm geändert und kann nicht gelesen werden: %2.
Dieses Buch bleibt erhalten: Speichern schreibt es erneut.</translation>
    </message>
    <message>
        <source>Reloaded: another program changed the book.</source>
        <translation>Neu geladen: Ein anderes Programm hat das Buch geändert.</translation>
    </message>
    <message>
        <source>The file
%1
was changed by another program since it was opened or saved here.
Replace it with this book?
(No opens the changed file instead; this book&apos;s changes are lost.)</source>
        <translation>Die Datei
%1
wurde von einem anderen Programm geändert, seit sie hier geöffnet oder gespeichert wurde.
Soll dieses Buch sie ersetzen?
(Nein öffnet stattdessen die geänderte Datei; die Änderungen dieses Buchs gehen verloren.)</translation>
    </message>
    <message>
        <source>The year %ld is not in the allowed range of %d to %d</source>
        <translation>Das Jahr %ld liegt nicht im erlaubten Bereich von %d bis %d</translation>
    </message>
    <message>
        <source>%5.4ld.%2.2ld.%2.2ld is not a valid date.</source>
        <translation>%5.4ld.%2.2ld.%2.2ld ist kein gültiges Datum.</translation>
    </message>
    <message>
        <source>No entries yet. Press Add to enter a birthday or an anniversary; from then on the daily check tells you when one comes near.</source>
        <translation>Noch keine Einträge. Mit Hinzufügen tragen Sie einen Geburtstag oder Jahrestag ein; von da an sagt Ihnen die tägliche Prüfung, wann einer naht.</translation>
    </message>
    <message>
        <source>Unable to open file
%1</source>
        <translation>Die Datei konnte nicht geöffnet werden:
%1</translation>
    </message>
    <message>
        <source>Starts at login</source>
        <translation>Startet bei der Anmeldung</translation>
    </message>
    <message>
        <source>added to slot %1: %2, %3</source>
        <translation>in Platz %1 aufgenommen: %2, %3</translation>
    </message>
    <message>
        <source>skipped: %1, %2</source>
        <translation>übersprungen: %1, %2</translation>
    </message>
    <message>
        <source>The book is full: all %1 slots are used, nothing was added.</source>
        <translation>Das Buch ist voll: Alle %1 Plätze sind belegt, nichts wurde aufgenommen.</translation>
    </message>
    <message numerus="yes">
        <source>Nothing was added; %n skipped.</source>
        <comment>Nothing was added; %n skipped.</comment>
        <translation>
            <numerusform>Nichts wurde aufgenommen; %n übersprungen.</numerusform>
            <numerusform>Nichts wurde aufgenommen; %n übersprungen.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 added, %2 skipped. Save writes them to the book&apos;s file.</source>
        <translation>%1 aufgenommen, %2 übersprungen. Speichern schreibt sie in die Datei des Buchs.</translation>
    </message>
    <message>
        <source>Import Contacts</source>
        <translation>Kontakte importieren</translation>
    </message>
    <message>
        <source>Unable to import contacts from
%1
%2</source>
        <translation>Die Kontakte konnten nicht importiert werden aus
%1
%2</translation>
    </message>
    <message>
        <source>Export Calendar</source>
        <translation>Kalender exportieren</translation>
    </message>
    <message>
        <source>The file
%1
is the book itself; not overwritten.</source>
        <translation>Die Datei
%1
ist das Buch selbst; sie wurde nicht überschrieben.</translation>
    </message>
    <message>
        <source>Unable to make the calendar
%1</source>
        <translation>Der Kalender konnte nicht erstellt werden:
%1</translation>
    </message>
    <message>
        <source>The calendar was saved as
%1
but the system could not confirm that it is on disk.</source>
        <translation>Der Kalender wurde gespeichert als
%1
aber das System konnte nicht bestätigen, dass er auf der Platte steht.</translation>
    </message>
    <message>
        <source>Unable to save file
%1
%2</source>
        <translation>Die Datei konnte nicht gespeichert werden:
%1
%2</translation>
    </message>
    <message numerus="yes">
        <source>Calendar written: %n events.</source>
        <comment>Calendar written: %n event.</comment>
        <translation>
            <numerusform>Kalender geschrieben: %n Ereignis.</numerusform>
            <numerusform>Kalender geschrieben: %n Ereignisse.</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out of the calendar, as their month and day make no date:</source>
        <translation>Nicht in den Kalender aufgenommen, da Monat und Tag kein Datum ergeben:</translation>
    </message>
    <message>
        <source>slot %1</source>
        <translation>Platz %1</translation>
    </message>
    <message>
        <source>Another program is writing the file
%1
Try again in a moment.</source>
        <translation>Ein anderes Programm schreibt gerade die Datei
%1
Versuchen Sie es gleich noch einmal.</translation>
    </message>
    <message>
        <source>The book was saved as
%1
but the system could not confirm that it is on disk. Save it again to be sure.</source>
        <translation>Das Buch wurde gespeichert als
%1
aber das System konnte nicht bestätigen, dass es auf der Platte steht. Speichern Sie es zur Sicherheit noch einmal.</translation>
    </message>
    <message>
        <source>Unable to save file
%1</source>
        <translation>Die Datei konnte nicht gespeichert werden:
%1</translation>
    </message>
</context>
</TS>
