// Placeholder translation unit for libraries whose modules are not built yet.
