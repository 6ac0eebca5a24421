// Readers of the readable picture sources (filled in with the pictures).
