#pragma once

class QLineEdit;

// Letters typed into the edit become capitals, the cursor kept where it was.
void emMaiusculas(QLineEdit* edit);
