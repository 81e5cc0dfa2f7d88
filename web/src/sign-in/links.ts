// The fixed addresses of the terms of service and the privacy policy, on the product's website.
export const TERMS_URL = `${__WEBSITE_URL__}/terms`;
export const PRIVACY_URL = `${__WEBSITE_URL__}/privacy`;
