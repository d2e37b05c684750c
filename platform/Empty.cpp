// Gives libraries that have no sources of their own yet something to archive.
