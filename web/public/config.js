window.LUMBREL_CONFIG = { apiBaseUrl: "" };
